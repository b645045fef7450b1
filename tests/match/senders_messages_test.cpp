// The match requests as they go into the send ring, and the system messages.
#include <QListWidget>

#include "chat/chat.h"
#include "economy/economy.h"
#include "match/match_fixture.h"

namespace lanyu::test {
namespace {

using SendersTest = MatchTest;

// Each sender appends one 272-byte frame, with the command at byte 3, its arguments little-endian
// from byte 16, and the echo bytes current at the call in bytes 260 and 261. Changing the echo
// bytes between the first two calls shows that each frame takes them at the moment of its call.
TEST_F(SendersTest, RequestsAreWholeFramesWithTheEchoBytesOfTheirMoment) {
    c.st.net.EchoBytes = {0x12, 0x34};
    Send72(c, 0x0A0B0C0D);
    c.st.net.EchoBytes = {0x56, 0x78};
    Send79(c, 300);
    // Moving the clock here means the TimeReqTick check below can only pass if the stamp was taken
    // after this point.
    clock().advance(1234);
    Send81(c);
    Send93(c, 3, 0x01020304, 7);
    Send94(c, 9);
    Send95(c);

    struct Expect { int cmd; std::vector<std::pair<int, uint8_t>> bytes; uint8_t e0, e1; };
    const Expect expect[] = {
        {72, {{16, 0x0D}, {17, 0x0C}, {18, 0x0B}, {19, 0x0A}}, 0x12, 0x34},
        {79, {{16, 0x2C}, {17, 0x01}}, 0x56, 0x78},
        {81, {}, 0x56, 0x78},
        {93, {{16, 3}, {17, 4}, {18, 3}, {19, 2}, {20, 1}, {21, 7}}, 0x56, 0x78},
        {94, {{16, 9}}, 0x56, 0x78},
        {95, {}, 0x56, 0x78},
    };
    const auto frames = queued();
    ASSERT_EQ(frames.size(), std::size(expect));
    for (size_t k = 0; k < frames.size(); ++k) {
        SCOPED_TRACE(expect[k].cmd);
        WireFrame want{};
        want[3] = static_cast<uint8_t>(expect[k].cmd);
        for (auto [at, v] : expect[k].bytes) want[at] = v;
        want[260] = expect[k].e0;
        want[261] = expect[k].e1;
        EXPECT_EQ(frames[k], want);
    }
    // Six 272-byte slots in a row put the write position at 1632.
    EXPECT_EQ(c.st.net.SendWrite, 6 * 272);  // consecutive slots
    EXPECT_TRUE(c.st.net.SendPending);
    EXPECT_EQ(c.st.net.SendIdleTicks, 0);
    EXPECT_EQ(c.st.match.TimeReqTick, c.clock().now());
}

// With G_MatchType set to 2, Send95 queues no frame at all.
TEST_F(SendersTest, AMatchTableAsksForNoPrizeNotices) {
    c.st.shared.G_MatchType = 2;
    Send95(c);
    EXPECT_TRUE(queued().empty());
}

using SysMsgTest = MatchTest;

QStringList items(const QListWidget& l) {
    QStringList out;
    for (int i = 0; i < l.count(); ++i) out << l.item(i)->text();
    return out;
}

TEST_F(SysMsgTest, MessagesAreKeptWrappedAndTheLastTwoShown) {
    QListWidget& talk = TalkText1(c);
    form->Sysmsg(0).clear();

    // Null and whitespace-only messages reach neither the talk list nor the system message panel.
    for (const QString& blank : {QString(), QString("   ")}) AddSysMsg(c, blank);
    EXPECT_EQ(talk.count(), 0);
    EXPECT_EQ(form->Sysmsg(0).count(), 0);

    const QString hundred(100, u'a');
    AddSysMsg(c, hundred);
    // Worked: 100 characters wrap into lines of 44, 44 and 12, each with a trailing space in the
    // talk list. The panel keeps only the first 45 characters.
    EXPECT_EQ(items(talk), (QStringList{QString(44, u'a') + " ", QString(44, u'a') + " ", QString(12, u'a') + " "}));
    EXPECT_EQ(items(form->Sysmsg(0)), QStringList{QString(45, u'a')});
    EXPECT_EQ(form->Sysmsg(1).count(), 0);

    AddSysMsg(c, QStringLiteral("第二条"));
    // Everything after the embedded NUL is cut off before wrapping.
    AddSysMsg(c, QString("third") + QChar(0) + "hidden");
    EXPECT_EQ(items(form->Sysmsg(0)), QStringList{QStringLiteral("第二条")});
    EXPECT_EQ(form->Sysmsg(1).count(), 1);
    EXPECT_EQ(talk.item(talk.count() - 1)->text(), "third ");  // wrapped only up to the NUL
    EXPECT_EQ(talk.count(), 5);

    // Double-byte characters count two columns: 22 of them fill a line.
    talk.clear();
    // Each character takes two columns, so 23 of them need 46 columns: 22 fill the 44-column line
    // and one moves to the next.
    AddSysMsg(c, QString(23, QChar(0x4E2D)));
    EXPECT_EQ(items(talk), (QStringList{QString(22, QChar(0x4E2D)) + " ", QString(QChar(0x4E2D)) + " "}));
}

}  // namespace
}  // namespace lanyu::test
