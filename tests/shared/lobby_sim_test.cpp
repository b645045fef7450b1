// tools/lobby-sim against a client: this test program plays the client in a
// child process (LobbySimProbe, skipped unless the simulator starts it).
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <unistd.h>

#include "support/client_fixture.h"
#include "support/fake_lobby.h"
#include "shared/lobby_link.h"

namespace lanyu::test {
namespace {

// The client side: reports in, then answers the lobby until it is told to leave.
TEST(LobbySimProbe, PlaysTheClient) {
    if (!qEnvironmentVariableIsSet("LANYU_PROBE_LOBBY")) GTEST_SKIP() << "started only by lobby-sim";
    QTemporaryDir dir;
    auto client = Client::forTests(dir.path());
    Client& c = *client;
    c.st.net.LobbyTitle = qEnvironmentVariable("LANYU_PROBE_LOBBY");
    ASSERT_TRUE(InstallSubwndproc(c, qEnvironmentVariable("LANYU_PROBE_CLIENT")));
    PostToLobby(c, 0x16);
    RestoreLobbyWindow(c);
    MinimizeLobbyWindow(c);
    c.st.shared.PlayingHand = 1;
    const bool left = QTest::qWaitFor([&] { return c.st.shared.PlayingHand == 0; }, 20000);
    std::fflush(stdout);
    _exit(left ? 7 : 1);
}

TEST(LobbySim, ShowsEveryMessageAndEndsWithTheClient) {
    const QString lobby = uniqueTitle("青篁山庄"), caption = uniqueTitle("澜屿");
    QProcess sim;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANYU_PROBE_LOBBY", lobby);
    env.insert("LANYU_PROBE_CLIENT", caption);
    sim.setProcessEnvironment(env);
    sim.start(QStringLiteral(LANYU_BINARY_DIR) + "/lobby-sim",
              {"--title", lobby, "--client-title", caption, "--",
               QCoreApplication::applicationFilePath(), "--gtest_filter=LobbySimProbe.*"});
    ASSERT_TRUE(sim.waitForStarted(10000));

    QStringList lines;
    auto waitForLine = [&](const QString& want) {
        return QTest::qWaitFor([&] {
            sim.waitForReadyRead(10);
            while (sim.canReadLine()) lines << QString::fromUtf8(sim.readLine()).trimmed();
            return lines.contains(want);
        }, 10000);
    };
    EXPECT_TRUE(waitForLine("minimise"));
    sim.write("post 0x465\n");
    EXPECT_TRUE(waitForLine("recv 0x465 0 0")) << "a hand is being played";
    sim.write("post 0x400\n");
    EXPECT_TRUE(waitForLine("recv 0x400 0 0")) << "left the table";
    ASSERT_TRUE(sim.state() == QProcess::NotRunning || sim.waitForFinished(10000));
    lines += QString::fromUtf8(sim.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(sim.exitCode(), 7);
    const QStringList ours = lines.filter(QRegularExpression("^(recv|restore|minimise)"));
    EXPECT_EQ(ours, (QStringList{"recv 0x16 0 0", "restore", "minimise", "recv 0x465 0 0", "recv 0x400 0 0"}));
}

}  // namespace
}  // namespace lanyu::test
