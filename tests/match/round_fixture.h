// A client that knows one configured match (id 7, "周末赛") and has it in the
// server's match list, with helpers to build the round commands' frames and
// to read back the system messages.
#pragma once

#include <QListWidget>

#include "chat/chat.h"
#include "match/match_fixture.h"
#include "match/match_state.h"
#include "platform/gbk.h"

namespace lanyu::test {

inline void putText(WireFrame& f, int at, const QString& s) {
    const QByteArray b = toGbk(s);
    for (int i = 0; i < b.size(); ++i) f.at(at + i) = static_cast<uint8_t>(b[i]);
}

class RoundTest : public MatchTest {
protected:
    static constexpr int32_t kId = 7;
    static constexpr int32_t kStart = 3600 * 20;  // 20:00:00

    RoundTest() {
        MatchState& m = c.st.match;
        m.MatchCfgOK = true;
        m.MatchCfgParsed = true;
        m.MatchCfgUrl = "http://127.0.0.1/m.xml";
        m.Md5_Server = "00";
        m.AllMatchNum = 1;
        m.AllMatch.redim(1);
        MatchInfo& info = m.AllMatch(1);
        info.MId = kId;
        info.MName = QStringLiteral("周末赛");
        info.MRule = QStringLiteral("打满四局");
        info.MPrizeTab.rows = {{QStringLiteral("第1名"), QStringLiteral("100金币+翡翠奖励×10"), "10"},
                               {QStringLiteral("第2-3名"), QStringLiteral("50金币"), ""},
                               {QStringLiteral("第4-10名"), QStringLiteral("翡翠奖励×2"), "2"}};
        m.CurMatchNum = 1;
        m.CurMatch.redim(1);
        MatchEntry& e = entry();
        e.CId = kId;
        e.StratTime = TimeNumToStr(kStart, true);
        e.StratSecs = kStart;  // no server time yet: the time of day alone
        e.CDuration = 1800;
        e.CPrizeBase = 1;
        e.InfoIdx = 1;
        TalkText1(c).clear();
    }

    MatchEntry& entry() { return c.st.match.CurMatch(1); }

    // A frame of a per-round command: match id and round start.
    static WireFrame roundFrame(int cmd, int32_t id = kId, int32_t start = kStart) {
        WireFrame f = matchFrame(cmd);
        putLe32(f, 16, static_cast<uint32_t>(id));
        putLe32(f, 20, static_cast<uint32_t>(start));
        return f;
    }

    // Every system message so far, one line each (wrapped lines joined again).
    QString talk() {
        QString all;
        QListWidget& list = TalkText1(c);
        for (int i = 0; i < list.count(); ++i) {
            QString line = list.item(i)->text();
            if (line.endsWith(u' ')) line.chop(1);
            all += line;
        }
        return all;
    }
};

}  // namespace lanyu::test
