// lobby-sim: plays the lobby program for a client run by hand or by a script.
//
//   lobby-sim --title TITLE [--client-title CAPTION] [--pid-file FILE] -- PROGRAM ARG...
//
// Owns a lobby window titled TITLE, starts PROGRAM with ARG..., and prints one
// line per message the client sends it ("recv 0x303 0 0"), or "restore" /
// "minimise" when the client gives the lobby window back or hides it. Lines on
// standard input talk back: "post 0x16" (any message number) posts to the
// client's main window, "close" takes the lobby window away. Exits with the
// client's exit code.
//
// The client's main window is found by its caption: --client-title, else field
// 13 of the client's "$" command line when field 11 turns lobby mode on.
// --pid-file writes the client's process id to FILE once it has started.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "platform/lobby_channel.h"

using namespace lanyu;

namespace {

void say(const QString& line) {
    std::fputs((line + "\n").toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Field n (from 1) of a "$" command line; each field is closed by a "$".
QString field(const QString& line, int n) {
    const QStringList parts = line.trimmed().split('$');
    return n - 1 < parts.size() - 1 ? parts[n - 1] : QString();
}

QString captionFromCommandLine(const QStringList& args) {
    for (const QString& a : args)
        if (a.contains('$') && field(a, 11).trimmed() == "1") return field(a, 13);
    return {};
}

int32_t lobbyProc(const WindowMessage& m) {
    if (m.sent && m.msg == WM_SYSCOMMAND && m.wParam == SC_RESTORE) {
        say("restore");
    } else if (m.sent && m.msg == WM_SYSCOMMAND && m.wParam == SC_MINIMIZE) {
        say("minimise");
    } else {
        say(QString("recv 0x%1 %2 %3").arg(m.msg, 0, 16).arg(m.wParam).arg(m.lParam));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString title, clientTitle, pidFile;
    bool haveTitle = false;
    while (!args.isEmpty() && args.first() != "--") {
        const QString opt = args.takeFirst();
        if (args.isEmpty()) break;
        if (opt == "--title") {
            title = args.takeFirst();
            haveTitle = true;
        } else if (opt == "--client-title") {
            clientTitle = args.takeFirst();
        } else if (opt == "--pid-file") {
            pidFile = args.takeFirst();
        } else {
            break;
        }
    }
    if (!haveTitle || args.size() < 2 || args.first() != "--") {
        std::fputs("usage: lobby-sim --title TITLE [--client-title CAPTION] [--pid-file FILE] -- PROGRAM ARG...\n", stderr);
        return 2;
    }
    args.removeFirst();
    const QString program = args.takeFirst();
    if (clientTitle.isEmpty()) clientTitle = captionFromCommandLine(args);

    WindowChannel lobby(lobbyProc);
    WindowMessenger toClient;
    if (!lobby.open(title)) {
        std::fputs("lobby-sim: cannot own a window of that title\n", stderr);
        return 2;
    }

    // Commands come a line at a time, but several may arrive in one read: the
    // descriptor is read directly (no stdio buffer that would hide the rest
    // from the notifier) and every complete line is run.
    auto runCommand = [&](const QString& line) {
        const QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) return;
        if (words[0] == "close") {
            lobby.close();
        } else if (words[0] == "post" && words.size() == 2) {
            bool ok = false;
            const uint msg = words[1].toUInt(&ok, 0);
            if (!ok) {
                say("bad message number: " + words[1]);
            } else if (!toClient.post(clientTitle, msg)) {
                say("no client window");
            }
        } else {
            say("unknown command: " + words.join(' '));
        }
    };
    QByteArray pendingInput;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[512];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false);  // no more commands; the client runs on
            if (!pendingInput.isEmpty()) runCommand(QString::fromLocal8Bit(pendingInput));
            pendingInput.clear();
            return;
        }
        pendingInput.append(buf, static_cast<qsizetype>(n));
        qsizetype eol;
        while ((eol = pendingInput.indexOf('\n')) >= 0) {
            const QByteArray line = pendingInput.left(eol);
            pendingInput.remove(0, eol + 1);
            runCommand(QString::fromLocal8Bit(line));
        }
        if (pendingInput.size() > 4096) pendingInput.clear();  // not a command line
    });

    QProcess client;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.setInputChannelMode(QProcess::ManagedInputChannel);
    QObject::connect(&client, &QProcess::finished, [&](int code, QProcess::ExitStatus status) {
        // Messages the client posted just before it ended may still wait to be
        // taken in; let them arrive and be printed first.
        QTimer::singleShot(500, &app, [&app, code, status] { app.exit(status == QProcess::NormalExit ? code : 1); });
    });
    QObject::connect(&client, &QProcess::errorOccurred, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            std::fputs("lobby-sim: cannot start the client\n", stderr);
            app.exit(127);
        }
    });
    QObject::connect(&client, &QProcess::started, [&] {
        if (pidFile.isEmpty()) return;
        QFile f(pidFile);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QByteArray::number(client.processId()) + "\n");
    });
    client.start(program, args);
    return app.exec();
}
