/*
 * Builds the server frames of one sample hand from the hand_frames builders. SampleHandOpening
 * lists the login reply, the seat records, the names, the new hand, the deal and the first draws.
 * SampleHandFrames copies that opening, appends the play and the scores, and then numbers the echo
 * bytes of every frame. SampleHandOpening called on its own gets no echo numbering here.
 */
#include "sample_hand.h"

#include "hand_frames.h"

namespace lanyu::test {

namespace {

// Any tile text that ParseTile rejects throws std::invalid_argument while the frames are being
// built.
int t(const char* text) { return ParseTile(QString::fromLatin1(text)); }

// Only the fields that differ per player are set; level, title, ready and vip keep the defaults of
// SeatRecordFields.
SeatRecordFields seat(int byte, const char* uid, const QString& nick, const char* face, int sex, int64_t gold) {
    SeatRecordFields s;
    s.seatByte = byte;
    s.uid = uid;
    s.nick = nick;
    s.face = QString::fromLatin1(face);
    s.sex = sex;
    s.gold = gold;
    return s;
}

}  // namespace

std::vector<WireFrame> SampleHandOpening() {
    std::vector<WireFrame> f;
    // The arguments follow the scripted "login <result> <time-outs> <half turn seconds>" form:
    // result 1, no time-outs, a 5-second half turn.
    f.push_back(LoginReply(1, 0, 5));
    // Seat byte 15 is the client's own record; the three seat byte 0 records that follow are
    // newcomers.
    f.push_back(SeatRecord(seat(15, "me", QStringLiteral("me"), "m1", 1, 5000)));
    f.push_back(SeatRecord(seat(0, "zhao6", QStringLiteral("赵六"), "m5", 1, 4400)));
    f.push_back(SeatRecord(seat(0, "wang5", QStringLiteral("王五"), "w2", 0, 2100)));
    f.push_back(SeatRecord(seat(0, "li4", QStringLiteral("李四"), "m3", 1, 3200)));
    // Maps each seat bit to an account: the client at 1, li4 at 2, wang5 at 4, zhao6 at 8.
    f.push_back(SeatName(1, "me"));
    f.push_back(SeatName(2, "li4"));
    f.push_back(SeatName(4, "wang5"));
    f.push_back(SeatName(8, "zhao6"));
    // The same four players are sent again, this time keyed by their seat bits instead of 15 and
    // 0.
    f.push_back(SeatRecord(seat(1, "me", QStringLiteral("me"), "m1", 1, 5000)));
    f.push_back(SeatRecord(seat(2, "li4", QStringLiteral("李四"), "m3", 1, 3200)));
    f.push_back(SeatRecord(seat(4, "wang5", QStringLiteral("王五"), "w2", 0, 2100)));
    f.push_back(SeatRecord(seat(8, "zhao6", QStringLiteral("赵六"), "m5", 1, 4400)));
    // Dealer bit 1 makes the client the dealer.
    f.push_back(NewHand(1, 3, 4, 2, 5));
    f.push_back(Deal({t("1w"), t("2w"), t("3w"), t("4b"), t("5b"), t("6b"), t("7t"), t("8t"), t("E"), t("E"),
                      t("9w"), t("9w")}));
    // Only the client's draws carry a tile; the other seats draw 0. The client draws here and
    // again after the other three seats, before anyone discards.
    f.push_back(Draw(1, t("C")));
    f.push_back(Draw(2, 0));
    f.push_back(Draw(4, 0));
    f.push_back(Draw(8, 0));
    f.push_back(Draw(1, t("P")));
    return f;
}

std::vector<WireFrame> SampleHandFrames() {
    std::vector<WireFrame> f = SampleHandOpening();
    auto add = [&f](const WireFrame& w) { f.push_back(w); };
    // Each offer to the client carries its own turn token (0x31, 0x32 and so on).
    add(Offer(1, 0, 0x31, 6));
    add(Discard(1, t("P")));
    add(Draw(2, 0));
    add(Discard(2, t("3t")));
    // Wang5 chis li4's discarded 3t with 2t and 4t.
    add(Action(4, 0x04, t("2t"), t("4t"), t("3t")));
    add(Discard(4, t("9b")));
    add(Action(8, 0x08, t("9b"), t("9b"), t("9b")));
    add(Discard(8, t("E")));
    // The client holds two E and is offered zhao6's E; it makes no claim, and its own draw comes
    // next.
    add(Offer(1, 0x09, 0x32, 6));
    add(Draw(1, t("5w")));
    add(Offer(1, 0x02, 0x33, 6));
    add(Discard(1, t("C")));
    add(Draw(2, 0));
    // Li4's concealed kong of 6w is followed by a replacement draw.
    add(Action(2, 0x20, t("6w"), t("6w"), t("6w")));
    add(Draw(2, 0));
    add(Discard(2, t("N")));
    add(Draw(4, 0));
    add(Discard(4, t("7b")));
    add(Draw(8, 0));
    add(Action(8, 0x200, t("C"), t("F"), t("P")));  // an egg takes no replacement tile
    add(Discard(8, t("1t")));
    add(Draw(1, t("S")));
    add(Offer(1, 0, 0x35, 6));
    add(Discard(1, t("S")));
    add(Draw(2, 0));
    add(Discard(2, t("5t")));
    add(Action(4, 0x10, t("5t"), t("5t"), t("5t")));
    add(Draw(4, 0));
    add(Discard(4, t("2b")));
    add(Draw(8, t("9b")));
    // Zhao6 adds the drawn 9b to its peng of 9b, so only the third tile word is set.
    add(Action(8, 0x40, 0, 0, t("9b")));
    add(Draw(8, 0));
    add(Discard(8, t("8b")));
    add(Draw(1, t("W")));
    add(Offer(1, 0, 0x36, 6));
    add(Discard(1, t("W")));
    add(Draw(2, 0));
    // Li4 declares ting; the action carries no tiles.
    add(Action(2, 0x02));
    add(Discard(2, t("3b")));
    add(Draw(4, 0));
    add(Discard(4, t("6t")));
    add(Offer(1, 0x81, 0x37, 6));
    // The client lets it go; li4 wins on its own draw.
    add(Draw(2, 0));
    add(Action(2, 0x80));
    // The four scores add to zero: 24 against three times -8.
    add(HandScore(1, 24));
    add(HandScore(2, -8));
    add(HandScore(4, -8));
    add(HandScore(8, -8));
    // Echo bytes as the server counts them.
    for (size_t i = 0; i < f.size(); ++i) {
        // The count starts at 1, with the high byte at 260 and the low byte at 261. For example,
        // index 299 gives count 300, written as 0x01 and 0x2C.
        f[i][260] = static_cast<uint8_t>((i + 1) >> 8);
        f[i][261] = static_cast<uint8_t>(i + 1);
    }
    return f;
}

}  // namespace lanyu::test
