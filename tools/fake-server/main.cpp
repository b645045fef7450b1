// fake-server: a game server that accepts the client's login and keeps the
// link alive, for trying the client by hand. It listens on 127.0.0.1 only.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <unistd.h>

#include "fake_game_server.h"
#include "scripted_hand.h"

using namespace lanyu::test;

namespace {

// What /proc tells of a process: CPU time used since its exec, resident and
// peak resident memory; -1 for what cannot be read. pidArg is a process id or
// @file naming a file that holds one.
struct ProcessFigures {
    // Each figure stays -1 unless its /proc field was read, and the printouts show -1 as it is.
    long cpuMs = -1, residentKiB = -1, peakKiB = -1;
};

// The stat and status files are read separately, so when one cannot be opened the figures from the
// other still come through.
ProcessFigures ReadProcess(const QString& pidArg) {
    ProcessFigures p;
    QString pid = pidArg;
    if (pid.startsWith('@')) {
        QFile f(pid.mid(1));
        if (!f.open(QIODevice::ReadOnly)) return p;
        pid = QString::fromLatin1(f.readAll()).trimmed();
    }
    bool ok = false;
    // Only a string that parses as a number goes into the /proc paths; the parsed value itself is
    // not kept.
    pid.toLong(&ok);
    if (!ok) return p;
    QFile stat("/proc/" + pid + "/stat");
    if (stat.open(QIODevice::ReadOnly)) {
        // The fields after the command's closing parenthesis, from the state (3).
        const QByteArray line = stat.readAll();
        // The command name may hold spaces or parentheses, so splitting starts after the last ')'
        // and the space after it; f[0] is then field 3, and field n is f[n - 3].
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        const long hz = sysconf(_SC_CLK_TCK);
        // Fields 14 and 15 count clock ticks: with 100 ticks a second, 250 ticks give 2500 ms.
        if (f.size() > 12 && hz > 0) p.cpuMs = (f[11].toLong() + f[12].toLong()) * 1000 / hz;  // utime, stime
    }
    QFile status("/proc/" + pid + "/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            // Both prefixes are six characters, so the value is the first word after them: "VmRSS:
            // 51234 kB" gives 51234. It is parsed for every line but kept only for these two
            // prefixes.
            const long kib = line.mid(6).trimmed().split(' ').value(0).toLong();
            if (line.startsWith("VmRSS:")) p.residentKiB = kib;
            if (line.startsWith("VmHWM:")) p.peakKiB = kib;
        }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("fake-server");
    QCommandLineParser cli;
    cli.setApplicationDescription(
        "A scripted game server on 127.0.0.1 for trying the client.\n"
        "It answers a login frame (command 18) with a login reply, a reconnect\n"
        "frame (command 28) with an accepted reconnection (command 29), and every\n"
        "keep-alive (command 24) with a command 24 of its own, which the client\n"
        "ignores. It prints one line per connection and per frame: the command\n"
        "and the seat byte, never a frame's body.\n"
        "With --hand it plays one hand from a script instead of answering the\n"
        "first login: three scripted players sit down beside the client, the\n"
        "tiles are dealt and played, and the client's answers are awaited. The\n"
        "answers are told by the offer's turn token; an answer to the last offer\n"
        "that is not the one the script waits for (a pass) ends the wait at once,\n"
        "as the time running out does.");
    cli.addHelpOption();
    cli.addOption({"port", "Port to listen on (default 17000; 0 picks a free one).", "port", "17000"});
    cli.addOption({"refuse", "Answer the login with this result instead of 1 (accepted).", "result"});
    cli.addOption({"turn", "Half the seconds of a turn, sent in the login reply (default 5).", "n", "5"});
    cli.addOption({"token", "After an accepted login send a new game (command 16, kind 2) with this "
                            "reconnection token.", "number"});
    cli.addOption({"drop-after", "Drop the link this many seconds after the login.", "seconds"});
    cli.addOption({"hand", "Play the scripted hand after the first login."});
    cli.addOption({"script", "The hand's script (default: hand.script beside the sources).", "file",
                   LANYU_HAND_SCRIPT});
    cli.addOption({"pace", "Milliseconds between two frames of the hand (default 300).", "ms", "300"});
    cli.addOption({"offer-seconds", "The countdown of every offer to the client, in seconds (default: as the "
                                    "script says; the client counts 8 for less than 2).", "s"});
    cli.addOption({"within", "Seconds the hand waits for each answer of the client before it plays the "
                             "client's seat itself (default: as the script says).", "s"});
    cli.addOption({"pauses", "Milliseconds of every pause of the script (default: as the script says).", "ms"});
    cli.addOption({"hands", "Play the hand this many times in a row: after the client's ready (command 16)\n"
                            "that follows the first new hand, the script goes back to that new hand and\n"
                            "deals afresh, until the client has been ready n times (default 1).", "n", "1"});
    cli.addOption({"client-pid", "The client's process id, or @file for a file that holds it: at its login\n"
                                 "frame print the CPU time it has used and its memory, and after each hand\n"
                                 "its resident memory.", "pid"});
    cli.process(app);

    QTextStream out(stdout);
    FakeGameServer server;
    if (!server.listen(static_cast<uint16_t>(cli.value("port").toUInt()))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << cli.value("port") << "\n";
        return 1;
    }
    // The bound port is printed rather than the option, so that --port 0 shows the port actually
    // picked.
    out << "listening on 127.0.0.1:" << server.port() << Qt::endl;

    // Without --refuse the login is accepted with result 1; --turn goes into the same login reply.
    const int result = cli.isSet("refuse") ? cli.value("refuse").toInt() : 1;
    std::vector<WireFrame> loginAnswer{LoginReply(result, 0, cli.value("turn").toInt())};
    // The token frame follows only an accepted login, in the same answer list.
    if (result == 1 && cli.isSet("token")) loginAnswer.push_back(NewGameWithToken(cli.value("token").toUInt()));
    ScriptedHand hand(server);
    const bool playHand = cli.isSet("hand");
    if (playHand) {
        if (!hand.loadFile(cli.value("script"))) {
            QTextStream(stderr) << "hand script: " << hand.error() << "\n";
            return 1;
        }
        hand.pace = cli.value("pace").toInt();
        if (cli.isSet("offer-seconds")) hand.offerSeconds = cli.value("offer-seconds").toInt();
        // --within takes fractional seconds: 2.5 becomes 2500 ms.
        if (cli.isSet("within")) hand.withinMs = static_cast<int>(cli.value("within").toDouble() * 1000);
        if (cli.isSet("pauses")) hand.pauseMs = cli.value("pauses").toInt();
        hand.answersByToken = true;
        // At least one hand is played, even for 0 or a value that is not a number.
        hand.hands = std::max(1, cli.value("hands").toInt());
        const QString pidArg = cli.value("client-pid");
        // out is captured by reference and lives in main until app.exec() returns; pidArg is
        // captured by value.
        hand.handEnded = [&out, pidArg](int n) {
            out << "hand " << n << " over";
            if (!pidArg.isEmpty()) out << ", client resident " << ReadProcess(pidArg).residentKiB << " KiB";
            out << Qt::endl;
        };
        hand.log = [&out](const QString& line) { out << "hand " << line << Qt::endl; };
        hand.start();  // it waits for the client's login
    } else {
        // Without --hand every login frame is answered with loginAnswer; with it the hand takes
        // the first login, and the frame hook below answers the ones after the hand.
        server.answer(18, loginAnswer);
    }
    // A reconnect frame (command 28) is answered with a command 29 frame whose byte 15 is 1, what
    // the help text calls an accepted reconnection.
    WireFrame reconnected = ServerFrame(29);
    reconnected[15] = 1;
    server.answer(28, {reconnected});
    server.answer(24, {ServerFrame(24)});

    // A connection line is printed only when the connection number changes, so each connection
    // gets one line before its frames.
    int lastConnection = 0;
    server.onFrame = [&](const ReceivedFrame& f) {
        if (f.connection != lastConnection) {
            lastConnection = f.connection;
            out << "connection " << f.connection << Qt::endl;
        }
        // Only the command and byte 6 are printed, as the help text promises.
        out << "frame command " << f.cmd() << " seat " << f.bytes[6] << Qt::endl;
        if (f.cmd() == 18 && cli.isSet("client-pid")) {
            const ProcessFigures p = ReadProcess(cli.value("client-pid"));
            out << "client at the login: cpu " << p.cpuMs << " ms since its start, resident " << p.residentKiB
                << " KiB, peak " << p.peakKiB << " KiB" << Qt::endl;
        }
        if (playHand) {
            // Logins after the hand are answered as without it.
            if (f.cmd() == 18 && hand.finished())
                for (const WireFrame& a : loginAnswer) server.send(a);
            // Every frame reaches the hand, after the login answer when one was sent.
            hand.clientFrame(f);
        }
        // Each login or reconnect frame arms a timer of its own, so a reconnect before the drop
        // leads to a second drop later; --drop-after 5 waits 5000 ms.
        if ((f.cmd() == 18 || f.cmd() == 28) && cli.isSet("drop-after")) {
            // The server is the timer's context object, so a pending drop goes away with the
            // server.
            QTimer::singleShot(cli.value("drop-after").toInt() * 1000, &server, [&] {
                out << "dropping the link" << Qt::endl;
                server.dropClient();
            });
        }
    };
    // Everything above only sets callbacks; listening, answers and drops all run inside this event
    // loop.
    return app.exec();
}
