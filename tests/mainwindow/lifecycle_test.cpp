// How the client process ends, seen from outside: tools/lobby-sim starts it
// (the program itself, or this test program playing it, LifecycleProbe) with a
// game server of the tests on 127.0.0.1, and reports its messages, its error
// output and its exit code. Until its login is taken, and again after a return
// to idle, a client goes with its lobby window and lets the next one start.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "client/client.h"
#include "mainwindow/exit_dialogs.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"

namespace lanyu::test {
namespace {

const QString kProgram = QStringLiteral(LANYU_BINARY_DIR "/program/lanyu-mahjong");
// Bounds for what happens within moments, not measurements.
constexpr int kSoonMs = 10000;
constexpr int kStartMs = 30000;

// The program as main() runs it, with a box nobody can answer recorded and
// taken as seen: this test program plays the client for lobby-sim. The
// command line comes in LANYU_PROBE_LINE; with LANYU_PROBE_LEAVE set the
// player leaves through the exit dialog (退出, 确定) as soon as the client
// reconnects after a lost link.
TEST(LifecycleProbe, RunsTheProgram) {
    const QString line = qEnvironmentVariable("LANYU_PROBE_LINE");
    if (line.isEmpty()) GTEST_SKIP() << "started only by lobby-sim";
    Client::Services s;
    s.clock = std::make_unique<QtClock>();
    s.ending = std::make_unique<ProcessEnding>();
    s.dialogs = std::make_unique<RecordingDialogs>();
    s.screen = std::make_unique<QtScreen>();
    s.browser = std::make_unique<RecordingBrowser>();
    s.folders = Folders::forProgram();
    s.folders.program = qEnvironmentVariable("LANYU_PROBE_FOLDER");
    s.openSound = [] { return std::make_unique<SilentSoundDevice>(); };
    Client c(std::move(s));
    MainForm form(c);
    dynamic_cast<ProcessEnding&>(c.ending()).beforeExit.push_back([&c] { UnloadMainWindow(c); });
    QTimer leave;
    QObject::connect(&leave, &QTimer::timeout, [&] {
        if (!c.st.net.frmReconnect) return;
        leave.stop();
        AnNiu_Click(c, 8);
        c.mainForm->frmExit->pbCloseMe_Click();
    });
    if (qEnvironmentVariableIsSet("LANYU_PROBE_LEAVE")) leave.start(20);
    MainForm_Load(c, line);
    QCoreApplication::exec();
    _exit(99);  // the client ends only through its ending service
}

// One lobby-sim with its client.
class LobbySimRun {
public:
    LobbySimRun(const QString& runtime, const QStringList& clientArgs, const QString& lobbyTitle,
                const QString& clientTitle, const QProcessEnvironment& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert(extra);
        sim.setProcessEnvironment(env);
        QObject::connect(&sim, &QProcess::readyReadStandardOutput, [this] {
            while (sim.canReadLine()) lines << QString::fromUtf8(sim.readLine()).trimmed();
        });
        QObject::connect(&sim, &QProcess::readyReadStandardError, [this] { errors += sim.readAllStandardError(); });
        pidFile = runtime + "/client-" + QString::number(++runs) + ".pid";
        sim.start(QStringLiteral(LANYU_BINARY_DIR "/lobby-sim"),
                  QStringList{"--title", lobbyTitle, "--client-title", clientTitle, "--pid-file", pidFile, "--"} +
                      clientArgs);
    }
    // A run that a failed test leaves behind takes its client with it.
    ~LobbySimRun() {
        if (sim.state() == QProcess::NotRunning) return;
        QFile pid(pidFile);
        if (pid.open(QIODevice::ReadOnly)) {
            const qint64 client = pid.readAll().trimmed().toLongLong();
            if (client > 0) ::kill(static_cast<pid_t>(client), SIGKILL);
        }
        sim.kill();
        sim.waitForFinished(kSoonMs);
    }

    // The count-th line (from 1) that is exactly want, within limitMs.
    bool waitForLine(const QString& want, int count = 1, int limitMs = kStartMs) {
        return QTest::qWaitFor([&] { return lines.count(want) >= count; }, limitMs);
    }
    void command(const char* line) {
        sim.write(QByteArray(line) + "\n");
        sim.waitForBytesWritten(kSoonMs);
    }
    // lobby-sim ends with its client; false when it still runs after limitMs.
    bool ended(int limitMs = kSoonMs) {
        return QTest::qWaitFor([&] { return sim.state() == QProcess::NotRunning; }, limitMs);
    }
    int exitCode() const { return sim.exitCode(); }
    // The line the client writes to its error output when it ends.
    QString endLine() const {
        for (const QByteArray& l : errors.split('\n'))
            if (l.startsWith("lanyu-mahjong: ended: ")) return QString::fromUtf8(l);
        return {};
    }

    QProcess sim;
    QStringList lines;
    QByteArray errors;

private:
    static inline int runs = 0;
    QString pidFile;
};

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        ::chmod(QFile::encodeName(work.path()).constData(), 0700);
        runtime = work.path();
        QDir().mkpath(work.path() + "/goods/site1");
        QFile catalogue(work.path() + "/goods/site1/iteminfo.xml");
        EXPECT_TRUE(catalogue.open(QIODevice::WriteOnly));
        catalogue.write("<items><download res=\"http://127.0.0.1/res/\"/></items>");
    }

    // A player's line in lobby mode for a game server on 127.0.0.1.
    QString line(const QString& port) const {
        return QStringList{"player1", "key", "127.0.0.1", port, "东区", "0", "", "0", "", "", "1", lobbyTitle,
                           clientTitle, "0", "0", "1", work.path() + "/goods"}
                   .join('$') +
               "$";
    }

    // The program itself under lobby-sim.
    std::unique_ptr<LobbySimRun> startProgram(const QString& port) {
        lobbyTitle = uniqueTitle("青篁山庄");
        clientTitle = uniqueTitle("澜屿麻将");
        return std::make_unique<LobbySimRun>(runtime, QStringList{kProgram, line(port)}, lobbyTitle, clientTitle);
    }

    // This test program playing the client, with a command line of its own.
    std::unique_ptr<LobbySimRun> startProbe(const QString& commandLine, bool leaveWhileReconnecting) {
        QProcessEnvironment extra;
        extra.insert("LANYU_PROBE_LINE", commandLine);
        extra.insert("LANYU_PROBE_FOLDER", work.path());
        if (leaveWhileReconnecting) extra.insert("LANYU_PROBE_LEAVE", "1");
        return std::make_unique<LobbySimRun>(
            runtime, QStringList{QCoreApplication::applicationFilePath(), "--gtest_filter=LifecycleProbe.*"},
            lobbyTitle, clientTitle, extra);
    }

    // The client ends soon after its lobby window has gone, as the lobby
    // chose, lets its lock go, and the next start runs.
    void endsWithItsLobby(LobbySimRun& run) {
        run.command("close");
        ASSERT_TRUE(run.ended()) << "the client lives on without its lobby";
        EXPECT_EQ(run.exitCode(), kEndChosen);
        EXPECT_EQ(run.endLine(), "lanyu-mahjong: ended: lobby window gone");
        EXPECT_FALSE(QFile::exists(runtime + "/lanyu-mahjong.lock"));
        auto next = startProgram(closedPort());
        ASSERT_TRUE(next->waitForLine("restore")) << "the next start does not run: " << next->errors.toStdString();
        next->command("close");
        EXPECT_TRUE(next->ended());
    }

    // A port on 127.0.0.1 where nothing listens.
    static QString closedPort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return QString::number(probe.serverPort());
    }

    QTemporaryDir work;
    QString runtime, lobbyTitle, clientTitle;
    FakeGameServer server;
};

TEST_F(LifecycleTest, ConnectingAtStartUpToAPortWhereNothingListens) {
    auto run = startProgram(closedPort());
    ASSERT_TRUE(run->waitForLine("restore")) << run->errors.toStdString();
    ASSERT_TRUE(run->waitForLine("recv 0x16 0 0")) << "the pump made its connection";
    endsWithItsLobby(*run);
}

TEST_F(LifecycleTest, ConnectingAfterALeaveToAServerThatHasGone) {
    ASSERT_TRUE(server.listen());
    auto run = startProgram(QString::number(server.port()));
    ASSERT_TRUE(server.waitForFrames(1, kStartMs));
    run->command("post 0x400");
    ASSERT_TRUE(run->waitForLine("recv 0x400 0 0")) << "back to idle";
    server.stopListening();
    run->command("post 0x16");
    ASSERT_TRUE(run->waitForLine("recv 0x16 0 0", 2)) << "the connection was tried";
    endsWithItsLobby(*run);
}

TEST_F(LifecycleTest, AServerThatNeverAnswersTheLogin) {
    ASSERT_TRUE(server.listen());
    auto run = startProgram(QString::number(server.port()));
    ASSERT_TRUE(server.waitForFrames(1, kStartMs));
    EXPECT_EQ(server.frames()[0].cmd(), 18);
    endsWithItsLobby(*run);
}

TEST_F(LifecycleTest, LeavingThroughTheExitDialogWhileReconnecting) {
    ASSERT_TRUE(server.listen());
    server.answer(18, {LoginReply(1)});
    lobbyTitle = uniqueTitle("青篁山庄");
    clientTitle = uniqueTitle("澜屿麻将");
    auto run = startProbe(line(QString::number(server.port())), true);
    ASSERT_TRUE(run->waitForLine("recv 0x303 0 0")) << "logged in: " << run->errors.toStdString();
    server.stopListening();
    server.dropClient();
    // Reconnecting, then left: the lobby has its window back a second time.
    ASSERT_TRUE(run->waitForLine("restore", 2)) << run->errors.toStdString();
    endsWithItsLobby(*run);
}

// A client at its table plays on when its lobby goes away.
TEST_F(LifecycleTest, AClientWhoseLoginWasTakenOutlivesItsLobby) {
    ASSERT_TRUE(server.listen());
    server.answer(18, {LoginReply(1)});
    auto run = startProgram(QString::number(server.port()));
    ASSERT_TRUE(run->waitForLine("recv 0x303 0 0")) << run->errors.toStdString();
    run->command("close");
    EXPECT_FALSE(run->ended(2000)) << run->endLine().toStdString();
    EXPECT_TRUE(server.hasClient());
    run->command("post 0x10");  // the window system closes its window
    ASSERT_TRUE(run->ended());
    EXPECT_EQ(run->exitCode(), kEndChosen);
    EXPECT_EQ(run->endLine(), "lanyu-mahjong: ended: main window unloaded");
}

// Failures end with a non-zero code and say why on the error output.
TEST_F(LifecycleTest, FailuresEndWithTheirReasonAndANonZeroCode) {
    ASSERT_TRUE(server.listen());
    server.answer(18, {LoginReply(0)});
    auto refused = startProgram(QString::number(server.port()));
    ASSERT_TRUE(refused->ended(kStartMs));
    EXPECT_EQ(refused->exitCode(), kEndFailed);
    EXPECT_EQ(refused->endLine(), "lanyu-mahjong: ended: login refused");

    // The player is told "游戏启动失败！"; the error output says why.
    struct Case { QString line; const char* reason; };
    const QString port = QString::number(server.port());
    const Case cases[] = {
        {line("abc"), "command line field 4 is not a port"},
        {"player1$key$127.0.0.1$" + port + "$", "command line has fewer than fifteen fields"},
        {line(port).replace("player1", "张三"), "account has a double-byte character"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reason);
        auto run = startProbe(k.line, false);
        ASSERT_TRUE(run->ended(kStartMs));
        EXPECT_EQ(run->exitCode(), kEndFailed);
        EXPECT_EQ(run->endLine(), QString("lanyu-mahjong: ended: start-up failed: ") + k.reason);
    }
    EXPECT_EQ(server.connections(), 1) << "only the refused login connected";
}

}  // namespace
}  // namespace lanyu::test
