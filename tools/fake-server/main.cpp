// fake-server: a game server that accepts the client's login and keeps the
// link alive, for trying the client by hand. It listens on 127.0.0.1 only.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include "fake_game_server.h"
#include "scripted_hand.h"

using namespace lanyu::test;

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
        "tiles are dealt and played, and the client's answers are awaited.");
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
    cli.process(app);

    QTextStream out(stdout);
    FakeGameServer server;
    if (!server.listen(static_cast<uint16_t>(cli.value("port").toUInt()))) {
        QTextStream(stderr) << "cannot listen on 127.0.0.1:" << cli.value("port") << "\n";
        return 1;
    }
    out << "listening on 127.0.0.1:" << server.port() << Qt::endl;

    const int result = cli.isSet("refuse") ? cli.value("refuse").toInt() : 1;
    std::vector<WireFrame> loginAnswer{LoginReply(result, 0, cli.value("turn").toInt())};
    if (result == 1 && cli.isSet("token")) loginAnswer.push_back(NewGameWithToken(cli.value("token").toUInt()));
    ScriptedHand hand(server);
    const bool playHand = cli.isSet("hand");
    if (playHand) {
        if (!hand.loadFile(cli.value("script"))) {
            QTextStream(stderr) << "hand script: " << hand.error() << "\n";
            return 1;
        }
        hand.pace = cli.value("pace").toInt();
        hand.log = [&out](const QString& line) { out << "hand " << line << Qt::endl; };
        hand.start();  // it waits for the client's login
    } else {
        server.answer(18, loginAnswer);
    }
    WireFrame reconnected = ServerFrame(29);
    reconnected[15] = 1;
    server.answer(28, {reconnected});
    server.answer(24, {ServerFrame(24)});

    int lastConnection = 0;
    server.onFrame = [&](const ReceivedFrame& f) {
        if (f.connection != lastConnection) {
            lastConnection = f.connection;
            out << "connection " << f.connection << Qt::endl;
        }
        out << "frame command " << f.cmd() << " seat " << f.bytes[6] << Qt::endl;
        if (playHand) {
            // Logins after the hand are answered as without it.
            if (f.cmd() == 18 && hand.finished())
                for (const WireFrame& a : loginAnswer) server.send(a);
            hand.clientFrame(f);
        }
        if ((f.cmd() == 18 || f.cmd() == 28) && cli.isSet("drop-after")) {
            QTimer::singleShot(cli.value("drop-after").toInt() * 1000, &server, [&] {
                out << "dropping the link" << Qt::endl;
                server.dropClient();
            });
        }
    };
    return app.exec();
}
