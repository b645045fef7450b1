// The discard and claim choice of the evaluating automatic player.
#include "spectator/auto_player.h"
#include "shared/hand_helpers.h"

namespace lanyu {

namespace {

// A claim is taken only when its score beats the unclaimed column by more than this. For example,
// 1151 against 1000 is a yes and 1150 is a no.
constexpr int16_t kZhong = 0x15;  // 中 is kept, never discarded by choice
constexpr int kClaimMargin = 150;

// Turns a suit index 0..3 into the code of face 0 of that suit in the high nibble, so adding a
// face gives a tile code; suitIndexOf reads the same nibble back.
uint8_t suitBits(int s) { return static_cast<uint8_t>(BitOfSeat(static_cast<uint8_t>(s)) * 16); }
int suitIndexOf(uint8_t code) { return SeatOfBit(static_cast<uint8_t>((code >> 4) & 0x0F)); }

// First concealed position holding the code, or fallback when there is none.
int16_t positionOf(const PlayerRec& own, int16_t code, int16_t fallback) {
    // Scans only the concealed range First..First+sum-1, so entries below First are never matched.
    for (int i = own.First; i <= own.First + own.sum - 1; ++i)
        if (own.mj(i).value == code) return static_cast<int16_t>(i);
    return fallback;
}

}  // namespace

// Scores each candidate as a sum over all four suit columns: its own column without the candidate,
// the other three as they stand. The counts are built once and copied into every EvalTile call.
int16_t ChooseDiscard(PlayerRec& own, const SeenTable& seen, int16_t lockedTile) {
    const int last = own.First + own.sum - 1;
    const TileCounts counts = CountHandTiles(own);
    int best = -20000;
    // If every concealed tile is LockedTile or 中, nothing is scored and the last concealed tile is
    // returned.
    int chosen = last;
    for (int i = own.First; i <= last; ++i) {
        const int16_t v = own.mj(i).value;
        if (v == lockedTile || v == kZhong) continue;
        const int s0 = suitIndexOf(static_cast<uint8_t>(v));
        int total = 0;
        for (int s = 0; s <= 3; ++s)
            if (s != s0) total += EvalTile(counts, seen, kEvalPlain, static_cast<uint8_t>(suitBits(s) + 1));
        total += EvalTile(counts, seen, kEvalWithout, static_cast<uint8_t>(v));
        // With the strict comparison, the earliest position wins on equal totals, so only the
        // first copy of a duplicate can be chosen.
        if (total > best) {
            best = total;
            chosen = i;
        }
    }
    return own.mj(chosen).value;
}

ClaimChoice AIWantClaim(PlayerRec& own, const SeenTable& seen, int kind, uint8_t code) {
    ClaimChoice r;
    const TileCounts counts = CountHandTiles(own);
    const int s = suitIndexOf(code);
    const int f = code & 0x0F;
    int best = -20000;
    if (kind == 1) {
        struct Option { bool possible; int low, high; };
        // These are the three chi shapes with f as the high, middle or low tile. For f = 8 the
        // options are 6-7 and 7-9; 9-10 is ruled out by f < 8.
        const Option options[3] = {{f > 2, f - 2, f - 1}, {f > 1 && f < 9, f - 1, f + 1}, {f < 8, f + 1, f + 2}};
        for (const Option& o : options) {
            if (f < 1 || f > 9 || !o.possible || counts(s, o.low) <= 0 || counts(s, o.high) <= 0) continue;
            TileCounts claimed = counts;
            claimed(s, o.low) -= 1;
            claimed(s, o.high) -= 1;
            // kEvalChi scores like the plain mode; the added 1000 stands for the claimed meld,
            // which the column no longer holds.
            const int v = EvalTile(claimed, seen, kEvalChi, code) + 1000;
            if (v > best) {
                best = v;
                r.meld = static_cast<int16_t>(suitBits(s) + o.low);
                r.chiPos = static_cast<int16_t>(suitBits(s) + o.high);
            }
        }
        // If no option was workable, best stays -20000, so take ends false.
        r.meld = positionOf(own, r.meld, r.meld);
        r.chiPos = positionOf(own, r.chiPos, r.chiPos);
    } else {
        r.meld = static_cast<int16_t>(suitBits(s) + f);
        // A peng needs the pair in the hand; without it the answer is no.
        if (f < 1 || f > 9 || counts(s, f) < 2) return r;
        TileCounts claimed = counts;
        claimed(s, f) -= 2;
        best = EvalTile(claimed, seen, kEvalPeng, code) + 1000;
    }
    // The baseline is the column before the claim, with no extra 1000. For example, a peng whose
    // column scores 200 without the pair gives best 1200; against a current 1000 that is 200 >
    // 150, so take is true.
    const int current = EvalTile(counts, seen, kEvalPlain, code);
    r.take = best - current > kClaimMargin;
    return r;
}

}  // namespace lanyu
