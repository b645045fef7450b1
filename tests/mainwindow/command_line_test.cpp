/*
 * Tests that a launch line of "$"-closed fields is read into the account, server, proxy, lobby and
 * goods settings of the client's state. Bad fields throw RuntimeFault, and an empty line throws
 * ClientEnded after a warning dialog. ReadGoodsPieces runs after ReadCommandLine and takes the
 * site number and goods path from the line's last two fields. Cases that must start clean use a
 * fresh Client::forTests client; the rest share the fixture's c. Further tests cover joining
 * program arguments, the place label's font size and the login frame's bytes.
 */
#include <gtest/gtest.h>

#include "mainwindow/command_line.h"
#include "mainwindow/main_form.h"
#include "support/client_fixture.h"

using namespace lanyu;

namespace {

class CommandLineTest : public test::ClientTest {
protected:
    // The fifteen fields of a player's line, each then closed by "$".
    QStringList fields() {
        // Counted from one: account, key, server host, server port, place, proxy type, proxy host,
        // proxy port, proxy user, proxy password, lobby mode, lobby title, caption, then the two
        // fields read as the site number and the goods path.
        return {"zhang3", "k3y", "10.0.0.5", "6000", "东区", "0", "", "0", "", "", "1",
                "青篁山庄", "澜屿麻将", "1", "7"};
    }
    // The default tail closes the fifteenth field. An empty tail leaves it open, and any other
    // tail makes an onlooker line.
    static QString line(const QStringList& f, const QString& tail = "$") { return f.join('$') + tail; }
};

TEST_F(CommandLineTest, FifteenFieldsFillTheGlobals) {
    // The blanks around the line are dropped: the account still reads "zhang3".
    ReadCommandLine(c, "  " + line(fields()) + "  ");
    ReadGoodsPieces(c);
    const auto& mw = c.st.mw;
    const auto& net = c.st.net;
    EXPECT_FALSE(mw.SideSee);
    EXPECT_EQ(mw.UserAccount, "zhang3");
    EXPECT_EQ(c.st.shared.custom(0).name, QByteArray("zhang3"));
    EXPECT_EQ(mw.UserKey, "k3y");
    EXPECT_EQ(net.ServerHost, "10.0.0.5");
    EXPECT_EQ(net.ServerPort, 6000);
    EXPECT_EQ(net.ProxyType, 0);
    EXPECT_TRUE(mw.LobbyMode);
    EXPECT_EQ(net.LobbyTitle, QStringLiteral("青篁山庄"));
    EXPECT_EQ(mw.LobbyCaption, QStringLiteral("澜屿麻将"));
    EXPECT_EQ(mw.Prop_swicth, 1);
    EXPECT_EQ(mw.PropArg15, 7);
    // With fifteen fields the goods pieces are fields 14 and 15.
    EXPECT_EQ(mw.SiteNumber, 1);
    EXPECT_EQ(mw.GoodsSitePath, "7");
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(CommandLineTest, SeventeenFieldsAndProxy) {
    QStringList f = fields();
    f[5] = "5";
    f[6] = "192.168.1.9";
    f[7] = "1080";
    f[8] = "user";
    f[9] = "secret";
    // Fields 16 and 17 then serve as site number and goods path, while PropArg15 still comes from
    // field 15.
    ReadCommandLine(c, line(f << "12" << "D:\\goods"));
    ReadGoodsPieces(c);
    EXPECT_EQ(c.st.net.ProxyType, 5);
    EXPECT_EQ(c.st.net.ProxyHost, "192.168.1.9");
    EXPECT_EQ(c.st.net.ProxyPort, 1080);
    EXPECT_EQ(c.st.net.ProxyUser, "user");
    // The lengths count characters: 4 for "user", 6 for "secret".
    EXPECT_EQ(c.st.net.ProxyUserLen, 4);
    EXPECT_EQ(c.st.net.ProxyPass, "secret");
    EXPECT_EQ(c.st.net.ProxyPassLen, 6);
    EXPECT_EQ(c.st.mw.PropArg15, 7);
    EXPECT_EQ(c.st.mw.SiteNumber, 12);
    EXPECT_EQ(c.st.mw.GoodsSitePath, "D:\\goods");
}

TEST_F(CommandLineTest, MalformedLinesFailStartUp) {
    struct Case { int field; QString value; };
    // Field numbers count from one. Ports outside 0..65535, a proxy type that is no whole number
    // or exceeds 32767, an empty field 14, a non-integer field 15, and a proxy user or password of
    // 256 characters each fail.
    const Case cases[] = {
        {4, ""}, {4, "x"}, {4, "65536"}, {4, "-1"}, {8, "70000"}, {6, "4x"}, {6, "32768"},
        {14, ""}, {15, "1.5.1"}, {9, QString(256, 'u')}, {10, QString(256, 'p')},
    };
    for (const auto& k : cases) {
        // Each case gets its own client, so state left by one case's fault cannot reach the next.
        auto client = Client::forTests(tmp.path());
        QStringList f = fields();
        f[k.field - 1] = k.value;
        EXPECT_THROW(ReadCommandLine(*client, line(f)), RuntimeFault) << k.field << " " << k.value.toStdString();
    }
    // Fourteen "$": the fifteenth field is never closed.
    EXPECT_THROW(ReadCommandLine(c, line(fields(), "")), RuntimeFault);
    // Far too few fields fails just as an unclosed fifteenth does.
    EXPECT_THROW(ReadCommandLine(c, "a$b$c"), RuntimeFault);

    auto client = Client::forTests(tmp.path());
    // With seventeen fields, a site number that is no number passes ReadCommandLine and fails only
    // in ReadGoodsPieces.
    ReadCommandLine(*client, line(fields() << "site" << "goods"));
    EXPECT_THROW(ReadGoodsPieces(*client), RuntimeFault) << "a site number that is no number";
}

TEST_F(CommandLineTest, PortsUpTo65535AndLongProxyTexts) {
    QStringList f = fields();
    // The upper limits are accepted: port 65535 and a proxy user of 255 characters, one below the
    // failing 256.
    f[3] = "65535";
    f[7] = "40000";
    f[8] = QString(255, 'u');
    ReadCommandLine(c, line(f));
    EXPECT_EQ(c.st.net.ServerPort, 65535);
    EXPECT_EQ(c.st.net.ProxyPort, 40000);
    EXPECT_EQ(c.st.net.ProxyUserLen, 255);
}

TEST_F(CommandLineTest, LobbyModeOnlyForOne) {
    struct Case { const char* value; bool on; };
    // The field's leading number decides: "1", "1.0" and " 1x" all give lobby mode, while "0.5",
    // "2", "" and "x" do not.
    const Case cases[] = {{"1", true}, {"1.0", true}, {" 1x", true}, {"0", false}, {"2", false},
                          {"", false}, {"x", false}, {"0.5", false}};
    for (const auto& k : cases) {
        auto client = Client::forTests(tmp.path());
        QStringList f = fields();
        f[10] = k.value;
        ReadCommandLine(*client, line(f));
        EXPECT_EQ(client->st.mw.LobbyMode, k.on) << k.value;
    }
}

TEST_F(CommandLineTest, OnlookerLine) {
    // Not ending in "$": an onlooker, watching the player whose id follows the last "$".
    ReadCommandLine(c, line(fields() << "3" << "goods", "$90210"));
    EXPECT_TRUE(c.st.mw.SideSee);
    EXPECT_EQ(c.st.shared.Detail(0).player_id, 90210);
    ReadGoodsPieces(c);
    EXPECT_EQ(c.st.mw.SiteNumber, 3);
    EXPECT_EQ(c.st.mw.GoodsSitePath, "goods");
}

TEST_F(CommandLineTest, EmptyLineEndsWithItsMessage) {
    for (const QString& empty : {QString(), QString("   ")}) {
        auto client = Client::forTests(tmp.path());
        EXPECT_THROW(ReadCommandLine(*client, empty), ClientEnded);
        const auto& shown = client->recordingDialogs()->shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("本游戏需从游戏大厅中启动！"));
        EXPECT_EQ(shown[0].title, QStringLiteral("警告"));
    }
}

TEST_F(CommandLineTest, ProgramArgumentsJoinWithSingleBlanks) {
    EXPECT_EQ(CommandLineOf({}), "");
    EXPECT_EQ(CommandLineOf({"a$b", "c$"}), "a$b c$");
    // The three arguments join to fifteen closed fields, so an account split over two arguments
    // reads "zhang san".
    ReadCommandLine(c, CommandLineOf({"zhang", "san$k$h$1$p", "lace$0$$0$$$0$t$c$0$0$"}));
    EXPECT_EQ(c.st.mw.UserAccount, "zhang san");
}

TEST_F(CommandLineTest, PlaceLabel) {
    struct Case { float xScale; const char* caption; double size; };
    // At xScale 1 a caption of up to ten characters keeps 9 points and one of eleven gets 7; at
    // 0.78125 the sizes are 10 and 8.
    const Case cases[] = {{1.0f, "东区", 9}, {1.0f, "一二三四五六七八九十", 9}, {1.0f, "一二三四五六七八九十一", 7},
                          {0.78125f, "东区", 10}, {0.78125f, "一二三四五六七八九十一", 8}};
    for (const auto& k : cases) {
        EXPECT_EQ(LocationFontSize(9, k.xScale, QString::fromUtf8(k.caption)), k.size) << k.caption;
    }
    MainForm form(c);
    const double design = form.Location.Font.pointSizeF();
    QStringList f = fields();
    f[4] = QStringLiteral("一二三四五六七八九十一");
    ReadCommandLine(c, line(f));
    EXPECT_EQ(form.Location.Caption(), f[4]);
    // An eleven-character place lowers the label two points below its design size.
    EXPECT_EQ(form.Location.Font.pointSizeF(), design - 2);
}

TEST_F(CommandLineTest, LoginFrame) {
    struct Case { QString account, key; bool ok; };
    const Case cases[] = {
        {"abc", "xy", true}, {QString(16, 'a'), QString(228, 'k'), true}, {"", "", true},
        {QString(17, 'a'), "k", false},       // would run into the credential
        {"a", QString(229, 'k'), false},      // would run into the echo bytes
        {QStringLiteral("张三"), "k", false}, {"a", QStringLiteral("密"), false},
    };
    for (const auto& k : cases) {
        c.st.mw.UserAccount = k.account;
        c.st.mw.UserKey = k.key;
        // Any byte the build leaves alone would keep 0xEE and fail the match with want, whose
        // unset bytes are all zero.
        c.st.net.LoginFrame.fill(0xEE);
        if (!k.ok) {
            try {
                BuildLoginFrame(c);
                ADD_FAILURE() << "accepted " << k.account.size() << "/" << k.key.size();
            } catch (const RuntimeFault& e) {
                // The fault text goes to no one, but must not carry the secrets either.
                EXPECT_FALSE(QString::fromUtf8(e.what()).contains(k.key));
            }
            continue;
        }
        BuildLoginFrame(c);
        const Frame& f = c.st.net.LoginFrame;
        Frame want{};
        // Byte 3 carries 18 and byte 14 carries 1. The account starts at byte 16 and the key at
        // byte 32, one byte per character.
        want[3] = 18;
        want[14] = 1;
        for (int i = 0; i < k.account.size(); ++i) want[16 + i] = static_cast<uint8_t>(k.account[i].unicode());
        for (int i = 0; i < k.key.size(); ++i) want[32 + i] = static_cast<uint8_t>(k.key[i].unicode());
        EXPECT_EQ(f, want) << k.account.toStdString();
    }
}

TEST_F(CommandLineTest, FaultTextsCarryNoFieldValues) {
    QStringList f = fields();
    f[1] = "hunter2";
    // The password of 300 characters fails; neither it nor the key may appear in the fault's text.
    f[9] = QString(300, 'p');  // the proxy password field fails
    try {
        ReadCommandLine(c, line(f));
        FAIL();
    } catch (const RuntimeFault& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("hunter2"));
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("ppp"));
    }
}

}  // namespace
