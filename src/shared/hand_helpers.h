// Small helpers that every subsystem calls: the order and pictures of a
// seat's concealed tiles, tile slots of the own hand, seat and suit bits, the
// three ways of waiting, and the text layout of list boxes and score lines.
#pragma once

#include <QString>
#include <cstdint>

class QListWidget;

namespace lanyu {

class Client;

// Orders the concealed entries First .. First + n - 1 of custom(side) (suits
// from 筒 down to the honours, faces ascending) and gives their tile slots the
// matching pictures. Only the tile codes move; each slot keeps its place.
void Sort(Client& c, int side, int n);

// Whether a tile slot belongs to the local player's concealed hand, and at
// which entry (-1 when it does not).
bool IsTileInHand(Client& c, int slot);
int16_t FindTileInHand(Client& c, int slot);

// One-hot bit <-> index, for seat bits and suit bits alike. SeatOfBit gives the
// floor of log2 (0 for 0); BitOfSeat takes 0..7.
uint8_t SeatOfBit(uint8_t b);
uint8_t BitOfSeat(uint8_t n);

// Suspends the whole client: the windows are repainted first, then nothing
// runs (no event, no timer) for sec seconds.
void Delay(Client& c, float sec);
// Lets events and timers run for sec seconds (WaitTimer) or ms milliseconds
// (WaitMs); any handler may run to its end meanwhile.
void WaitTimer(Client& c, float sec);
void WaitMs(Client& c, int ms);
// Lets the events that are pending now run.
void DoEvents(Client& c);

// Adds text to a list box as lines of at most width display columns (a
// double-byte character counts two); a line ends with the character that
// reaches or passes the width, and each line gets a trailing blank. The text
// ends at its first NUL.
void AddWrappedText(QListWidget& list, const QString& text, int width);
// s with blanks in front up to n characters; never shortened.
QString PadLeft(const QString& s, int n);
// The smallest SeatMoney above 0, or 0 when there is none.
int32_t MinPositive(Client& c);

}  // namespace lanyu
