// A whole match round as the server plays it over a real socket, on the
// manual clock: the match list, the player's own entry, the round's start,
// three ranking frames, the place and the final place, the end, the champion
// and the next round; with the tables, the frames the client sends and the
// messages it shows.
#include <QListWidget>
#include <gtest/gtest.h>

#include "chat/chat.h"
#include "controls/image_button.h"
#include "controls/ticker.h"
#include "mainwindow/main_form.h"
#include "mainwindow/mainwindow.h"
#include "match/match.h"
#include "match/match_state.h"
#include "platform/gbk.h"
#include "support/net_fixture.h"

namespace lanyu::test {
namespace {

constexpr int32_t kId = 7;
constexpr uint32_t kStart = 20 * 3600;       // 20:00:00
constexpr uint32_t kNext = 21 * 3600 + 1800;  // 21:30:00

void le32(WireFrame& f, int at, uint32_t v) {
    for (int k = 0; k < 4; ++k) f.at(at + k) = static_cast<uint8_t>(v >> (8 * k));
}
void le16(WireFrame& f, int at, uint16_t v) {
    f.at(at) = v & 0xFF;
    f.at(at + 1) = v >> 8;
}
WireFrame frame(int cmd) {
    WireFrame f{};
    f[3] = static_cast<uint8_t>(cmd);
    return f;
}
WireFrame round(int cmd, uint32_t start = kStart) {
    WireFrame f = frame(cmd);
    le32(f, 16, kId);
    le32(f, 20, start);
    return f;
}

class ScriptedMatchTest : public NetTest {
protected:
    ScriptedMatchTest() {
        auto& screen = dynamic_cast<FixedScreen&>(c.screen());
        screen.w = 1024;
        screen.h = 768;
        form = std::make_unique<MainForm>(c);
        LayoutByScreen(c);
        initMatchData(c);
        c.st.shared.Detail(0).username = QStringLiteral("青竹客");

        // The configuration as command 80 leaves it once its file checked out.
        MatchState& m = c.st.match;
        m.MatchCfgUrl = "http://127.0.0.1/match.xml";
        m.Md5_Server = "0123456789abcdef0123456789abcdef";
        m.MatchCfgOK = true;
        m.MatchCfgParsed = true;
        initMatchUI(c);
        m.AllMatchNum = 1;
        m.AllMatch.redim(1);
        MatchInfo& info = m.AllMatch(1);
        info.MId = kId;
        info.MName = QStringLiteral("周末赛");
        info.MRule = QStringLiteral("打满四局");
        info.MPrizeTab.rows = {{QStringLiteral("第1名"), QStringLiteral("500金币+翡翠奖励×10"), "10"},
                               {QStringLiteral("第2-3名"), QStringLiteral("200金币"), ""}};
        TalkText1(c).clear();
    }

    void SetUp() override { ASSERT_TRUE(connectDirect()); }

    void receive(const WireFrame& f) {
        deliver(Bytes(f));
        for (int i = 0; i < 10 && unread() > 0; ++i) tick();
        ASSERT_EQ(unread(), 0);
    }
    QString talk() {
        QString all;
        QListWidget& l = TalkText1(c);
        for (int i = 0; i < l.count(); ++i) all += l.item(i)->text().chopped(1) + "|";
        TalkText1(c).clear();
        return all;
    }
    std::vector<WireFrame> sent(int cmd) {
        std::vector<WireFrame> out;
        for (const ReceivedFrame& f : server.frames())
            if (f.cmd() == cmd) out.push_back(f.bytes);
        return out;
    }
    MatchEntry& entry() { return c.st.match.CurMatch(1); }

    std::unique_ptr<MainForm> form;
};

TEST_F(ScriptedMatchTest, ARoundFromTheListToTheNextRound) {
    MatchState& m = c.st.match;

    // 82: the server's match list.
    WireFrame list = frame(82);
    list[16] = 1;
    le32(list, 17, kId);
    le32(list, 21, kStart);
    le32(list, 25, 1800);
    le16(list, 29, 2);
    receive(list);
    ASSERT_EQ(m.CurMatchNum, 1);
    EXPECT_EQ(entry().StratTime, "20:00:00");
    EXPECT_EQ(entry().CPrizeBase, 2);

    // 74: the player takes part; the match list panel is built.
    WireFrame own = frame(74);
    own[16] = 1;
    le32(own, 17, kId);
    le32(own, 21, kStart);
    receive(own);
    EXPECT_EQ(entry().CPstate, 1);
    EXPECT_TRUE(m.MatchListOK);
    EXPECT_FALSE(form->ImgShowMatch->isHidden());
    EXPECT_TRUE(form->ImgOpenMatchBtn.Visible());
    EXPECT_TRUE(form->ImgShowSort->isHidden());  // nothing runs yet
    EXPECT_EQ(entry().InfoIdx, 1);  // the list's configuration pass found its definition

    // 72: the sign-up answer, and the prize table of the round.
    WireFrame signup = round(72);
    signup[24] = 1;
    le16(signup, 25, 30);
    le32(signup, 27, 2);
    putBytes(signup, 31, toGbk("报名成功"));
    receive(signup);
    EXPECT_EQ(entry().CSignNum, 30);
    EXPECT_EQ(entry().CPrize.cell(1, 0), "500金币+20个翡翠");
    EXPECT_EQ(talk(), "报名(20:00:00)：报名成功|");

    // 75 state 1: the round starts.
    WireFrame starts = round(75);
    starts[24] = 1;
    putBytes(starts, 25, toGbk("祝您好运"));
    receive(starts);
    EXPECT_EQ(entry().RunState, 1);
    EXPECT_EQ(talk(), "20:00:00比赛开始了！|祝您好运|");
    EXPECT_FALSE(form->ImgShowSort->isHidden());

    // The ranking button asks for the ranking: command 79 with the match id.
    ImgShowSort_MouseUp(c);
    tick(5);  // the panel grows open
    ASSERT_TRUE(form->Pic_sortDetail.Visible());
    for (int i = 0; i < 4 && sent(79).empty(); ++i) tick();
    ASSERT_TRUE(FakeGameServer::pumpUntil([&] { return !sent(79).empty(); })) << "the ranking request reached the server";
    ASSERT_EQ(sent(79).size(), 1u);
    EXPECT_EQ(sent(79)[0][16], kId);
    EXPECT_EQ(form->ImgRefresh.Tag, "2");

    // 79 three times: eighteen places, the player at place 9.
    for (int first : {1, 7, 13}) {
        WireFrame rows = round(79);
        le16(rows, 24, static_cast<uint16_t>(first));
        le16(rows, 26, 6);
        for (int k = 0; k < 6; ++k) {
            const int place = first + k;
            putBytes(rows, 28 + 36 * k, toGbk(place == 9 ? "青竹客" : "p" + QString::number(place)));
            le32(rows, 60 + 36 * k, static_cast<uint32_t>(2000 - 10 * place));
        }
        receive(rows);
    }
    ASSERT_EQ(entry().SortList.size(), 19u);
    EXPECT_EQ(entry().MyPlace, 9);
    EXPECT_EQ(entry().MyScore, 1910);
    EXPECT_EQ(form->LblshowPage(1).Caption(), "1/2");
    EXPECT_EQ(form->LblSortInfo(2).Caption(), "80");

    // 77: the place while the round runs.
    WireFrame place = round(77);
    le32(place, 24, 5);
    le32(place, 28, 1950);
    receive(place);
    EXPECT_EQ(entry().MyPlace, 5);
    EXPECT_EQ(form->LblSortInfo(1).Caption(), "1950");

    // 78: the final place, with its prize.
    WireFrame final = round(78);
    le32(final, 24, 1);
    le32(final, 28, 2100);
    receive(final);
    EXPECT_EQ(entry().MyPlace, 1);
    EXPECT_FALSE(form->ImgRefresh.Visible());
    EXPECT_EQ(talk(), "恭喜您在20:00:00开始的比赛中取得第1名!|获得500金币+20个翡翠!|");

    // 75 state 2: the round ends.
    WireFrame ends = round(75);
    ends[24] = 2;
    receive(ends);
    EXPECT_EQ(entry().EndStratTime, "20:00:00");
    EXPECT_TRUE(entry().StratTime.isEmpty());
    EXPECT_EQ(entry().CPstate, 0);
    EXPECT_EQ(entry().EndPrize.cell(1, 0), "500金币+20个翡翠");
    EXPECT_EQ(talk(), "20:00:00比赛结束了！|");

    // 89: the champion.
    const int tickerBefore = form->moveWord1->waiting();
    WireFrame champ = round(89);
    putBytes(champ, 24, toGbk("青竹客"));
    putBytes(champ, 56, toGbk("500金币"));
    receive(champ);
    EXPECT_TRUE(entry().CLastFlg);
    EXPECT_EQ(talk(), "冠军(20:00:00)：青竹客|冠军奖励：500金币|下一场比赛开始接受报名!|");
    EXPECT_EQ(form->moveWord1->waiting(), tickerBefore + 1);  // no current round to sign up for yet

    // 83: the next round becomes current.
    WireFrame next = round(83, kNext);
    le32(next, 24, 900);
    receive(next);
    EXPECT_EQ(entry().StratTime, "21:30:00");
    EXPECT_EQ(entry().CDuration, 900);
    EXPECT_EQ(entry().CPrize.cell(1, 0), "500金币+20个翡翠");
    EXPECT_EQ(m.CurMatchShowNum, 2);  // the next round and the finished one
    EXPECT_EQ(talk(), "");
}

}  // namespace
}  // namespace lanyu::test
