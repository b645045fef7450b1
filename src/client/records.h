// The records that every subsystem shares: the 272-byte frame, the unpacked
// command, the seat and player records.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "platform/fault.h"

namespace lanyu {

constexpr int kFrameSize = 272;
constexpr int kRingSize = 139264;  // 512 frames; a frame never straddles the end

using Frame = std::array<uint8_t, kFrameSize>;

// The unpacked header of a frame.
struct CmdRec {
    int16_t cmd = 0;
    uint8_t kind = 0;
    uint8_t seat = 0;   // seat bit; after a command 19 the sender's screen side
    uint8_t extra = 0;
    BoundedArray<int16_t, 0, 3> value;
};

// One hand or meld entry.
struct MJEntry {
    int16_t status = 0;  // 0 concealed, 1 just drawn, 2 chi, 3 peng, 4/5/6 kongs, 11 egg
    int16_t value = 0;   // tile code
    int16_t image = -1;  // MJ_Image slot, -1 none
};

// The seat record, indexed by screen side (0 the local player).
struct PlayerRec {
    QByteArray name;           // raw bytes as the frames carry them
    int64_t coins = 0;         // the hand total of command 9
    uint8_t seat = 0;          // seat bit
    int16_t IsDealer = 0;      // -1 true, 0 false
    int16_t DiscardLeft = 0, DiscardTop = 0;
    int16_t DiscardRowLeft = 0, DiscardRowTop = 0;
    int16_t HandLeft = 0, HandTop = 0;
    BoundedArray<MJEntry, 0, 17> mj;
    int16_t MeldCursor = 0;
    int16_t First = 0;
    int16_t sum = 0;
    int16_t StackCountA = 0, StackCountB = 0;
    int16_t WindEggCount = 0;
    BoundedArray<MJEntry, 0, 3> WindEgg;
    BoundedArray<int16_t, 0, 8> HonourEggCount;
    // Egg tables are indexed by tile faces, so they are checked like any other array.
    BoundedArray<BoundedArray<int16_t, 0, 3>, 0, 6> HonourEggImg;  // (face - 1, n)
    BoundedArray<BoundedArray<int16_t, 0, 3>, 0, 2> YaoEggImg;     // (suit index - 1, n)
    BoundedArray<int16_t, 0, 3> YaoEggCount;                  // by suit index; 0 unused
    BoundedArray<BoundedArray<int16_t, 0, 3>, 0, 2> JiuEggImg;
    BoundedArray<int16_t, 0, 3> JiuEggCount;
};

// Per-seat player information from the user record of command 20, indexed by
// screen side. Fields in the order of the record.
struct PlayerDetail {
    QString username;      // nickname, GBK
    QString face;          // face code m1..m10 / w1..w10; "m1" when the record has none
    uint8_t sex = 0;       // 0 female, else male; also the sex digit of voice names
    QString location;
    double points = 0;     // 64-bit counts held as whole-number doubles
    double member_level = 0;
    double gold = 0;
    double spare1 = 0;
    QString level_name;
    double spare2 = 0, spare3 = 0;
    double room_info = 0;  // its third byte is the room level
    int32_t login_count = 0, drop_count = 0, win_count = 0, lose_count = 0;
    QString uid;           // the account; also the seat's name
    QString title;
    QString voice_pack, voice_set;
    uint8_t voice_variant = 0;  // not in the record: given by the voice assignment
    int16_t FacesVisible = 0;   // not in the record: an onlooker's face-up flag
    double player_id = 0;
    int16_t vip = 0;
};

// Offer of each claim button for the current turn: chi, peng, kong, wind egg,
// ting, hu, pass; 2 where the server offers it.
using OfferStateArray = BoundedArray<int16_t, 0, 6>;

}  // namespace lanyu
