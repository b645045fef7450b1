// Server frames of a hand, as the game server writes them: the seat records,
// the names, the deal, draws, discards, offers, actions and the hand's scores.
// Shared by the tests and by tools/fake-server's scripted hand.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "fake_game_server.h"

namespace lanyu::test {

// A tile written for people: rank and suit letter ("3w" 万, "7t" 条, "2b" 筒),
// an honour letter (E S W N 东南西北, C F P 中发白), "0" for none or a number
// ("0x43", "67"). Throws std::invalid_argument on anything else.
int ParseTile(const QString& text);

// Command 20: a player sits down. seatByte 15 is the own record, 0 a newcomer,
// a seat bit one of the table's burst. Texts are written in GBK.
struct SeatRecordFields {
    int seatByte = 0;
    QByteArray uid;          // the account, which becomes the seat's name
    QString nick = "nick";
    QString face = "m1";
    int sex = 1;
    int64_t gold = 1000;
    QString level = QStringLiteral("高手");
    QString title = QStringLiteral("大侠");
    int ready = 0;
    int vip = 0;
};
WireFrame SeatRecord(const SeatRecordFields& s);

// Command 3: the name of the player at one seat.
WireFrame SeatName(int seatBit, const QByteArray& name);
// Command 4: a new hand, the dealer's seat bit and the four dice.
WireFrame NewHand(int dealerBit, int d1, int d2, int d3, int d4);
// Command 1: the deal, twelve tiles to every seat; the tiles are the local
// player's (up to twelve codes).
WireFrame Deal(const std::vector<int>& tiles);
// Command 5: a seat draws; the tile (the local player's only) goes in
// value(0) and value(3).
WireFrame Draw(int seatBit, int tile);
// Command 2: a seat discards the tile.
WireFrame Discard(int seatBit, int tile);
// Command 6: the offer to a seat: operation mask, turn token, seconds and the
// tiles allowed after a ting.
WireFrame Offer(int seatBit, int mask, int token, int seconds, const std::vector<int>& allowed = {});
// Command 7: a seat's action with three tiles (meld tile words).
WireFrame Action(int seatBit, int op, int t1 = 0, int t2 = 0, int t3 = 0);
// Command 15: up to four concealed tiles of a seat at the end of a hand.
WireFrame OtherTiles(int seatBit, const std::vector<int>& tiles);
// Command 40: one seat of a table restore: the seat's discards made, the
// wall's front and back values, its concealed and its exposed tiles.
WireFrame Restore(int seatBit, int discards, int front, int back, const std::vector<int>& concealed,
                  const std::vector<int>& exposed);
// Command 9: one seat's score of the hand.
WireFrame HandScore(int seatBit, int64_t score);
// Command 17: one seat's result of the hand, in coins at a base stake of 10:
// the final score, the hu subtotal (0 for a loser; 0 everywhere for a drawn
// hand), the pattern bytes 58..61 (one per byte, low first) and the result
// text shown under a winner's column.
WireFrame HandResult(int seatBit, int64_t finalScore, int huSubtotal = 0, uint32_t patterns = 0,
                     const QString& text = {});
// Command 16: the continue prompt (kind 0), players who left (1, the seat
// byte holding the seats that stay) or players short of coins (3).
WireFrame RoundEnd(int kind, int seatByte = 0, int byte11 = 0);
// Command 19: a chat line of a seat: sort 0 a typed line, 2 (and number) a
// phrase of the first list, 3 (and number) an emoticon; the text in GBK and,
// for sorts 1 to 3, the sender's account at byte 217.
WireFrame ChatLine(int seatBit, const QByteArray& account, int sort, int number, const QString& text);

}  // namespace lanyu::test
