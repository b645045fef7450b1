// The local player's kongs: which hand tiles can make one (an addition to a
// laid egg or peng, a kong on the discard, a concealed kong), the choice when
// there are several, and the claim. The claimed tiles are only booked into
// the next meld entries; they move once the server confirms.
#include <functional>

#include "mainwindow/main_form.h"
#include "table/claim_helpers.h"
#include "table/table.h"
#include "table/table_layout.h"
#include "client/client.h"
#include "shared/lobby_link.h"
#include "shared/pictures.h"

namespace lanyu {

namespace {

// claimByKind maps Addition, OnDiscard and Concealed to SendKong40, SendKong10 and SendKong20;
// None sends nothing.
enum class KongKind { None, Addition, OnDiscard, Concealed };

// At most five candidates are kept, matching the indices used for GangPos and the Gang buttons.
constexpr int kGangButtons = 5;

int suitOf(int tile) { return (tile >> 4) & 0xF; }
int faceOf(int tile) { return tile & 0xF; }
// Only the low byte is compared, so any bits above the suit and face are ignored.
bool sameTile(int a, int b) { return (a & 0xFF) == (b & 0xFF); }
bool isWind(int tile) { return suitOf(tile) == 1 && faceOf(tile) >= 1 && faceOf(tile) <= 4; }
bool isDragon(int tile) { return suitOf(tile) == 1 && faceOf(tile) >= 5; }

// Sums an inclusive range of HonourEggCount: indices 0 to 3 hold the winds and 4 to 6 the dragons.
int honourSum(const PlayerRec& r, int from, int to) {
    int n = 0;
    for (int i = from; i <= to; ++i) n += r.HonourEggCount(i);
    return n;
}
int suitSum(const BoundedArray<int16_t, 0, 3>& counts) { return counts(1) + counts(2) + counts(3); }
// More than two laid wind entries means at least three of the four winds are down.
bool windEggLaid(const PlayerRec& r) { return honourSum(r, 0, 3) > 2; }

// The kong on the last discard: three equal tiles side by side in the sorted hand.
int KongOnDiscardAt(Client& c) {
    const PlayerRec& r = c.st.shared.custom(0);
    const int tile = c.st.table.LastDiscardTile;
    for (int k = r.First; k <= r.First + r.sum - 3; ++k)
        if (sameTile(r.mj(k).value, tile) && sameTile(r.mj(k + 2).value, tile)) return k;
    return -1;
}

// Copies count hand entries from pos into the meld entries starting at MeldCursor-2 and stamps the
// given status on them: 4 for a kong on the discard, 5 for a concealed kong and 6 for an addition.
// The hand entries are left untouched.
void book(Client& c, int pos, int count, int16_t status) {
    PlayerRec& r = c.st.shared.custom(0);
    for (int i = 0; i < count; ++i) {
        r.mj(r.MeldCursor - 2 + i) = r.mj(pos + i);
        r.mj(r.MeldCursor - 2 + i).status = status;
    }
}

void claimByKind(Client& c, KongKind kind, int16_t pos) {
    switch (kind) {
    case KongKind::OnDiscard: SendKong10(c, pos); break;
    case KongKind::Concealed: SendKong20(c, pos); break;
    case KongKind::Addition: SendKong40(c, pos); break;
    case KongKind::None: break;
    }
}

// The candidates in the order the player sees them; more than there are
// buttons are left out.
struct Candidates {
    int n = 0;
    // The kind of the first kept candidate, used when only one is found or when the claim is made
    // without asking.
    KongKind firstKind = KongKind::None;
};

class Collector {
public:
    explicit Collector(Client& c) : c_(c), r_(c.st.shared.custom(0)) {}

    // Candidates are added in a fixed order, and that order sets both the button order and
    // firstKind: egg additions, peng additions, the kong on the discard, then concealed kongs.
    // Each group is gated by its OperMask bit.
    Candidates run() {
        const int mask = c_.st.table.OperMask;
        if (mask & kOpKongAdded) {
            eggAdditions();
            pengAdditions();
        }
        if (mask & kOpKongDiscard) {
            const int k = KongOnDiscardAt(c_);
            if (k >= 0) add(k, KongKind::OnDiscard);
        }
        if (mask & kOpKongConcealed)
            for (int k = r_.First; k <= r_.First + r_.sum - 4; ++k)
                if (concealedKongAt(k, r_.mj(k).value)) add(k, KongKind::Concealed);
        return found_;
    }

    // In a sorted hand, equal tiles at k and k+3 make four of a kind. run passes the entry's own
    // value, while AutoGang passes the drawn tile, so only that tile's kong matches. Four winds
    // are refused once a wind egg is laid.
    bool concealedKongAt(int k, int tile) const {
        const int v = r_.mj(k).value;
        return sameTile(v, tile) && sameTile(v, r_.mj(k + 3).value) && !(isWind(v) && windEggLaid(r_));
    }

private:
    int firstInHand(const std::function<bool(int)>& wanted) const {
        for (int k = r_.First; k <= r_.First + r_.sum - 1; ++k)
            if (wanted(r_.mj(k).value)) return k;
        return -1;
    }

    void addFirst(const std::function<bool(int)>& wanted) {
        const int k = firstInHand(wanted);
        if (k >= 0) add(k, KongKind::Addition);
    }

    // For every egg kind with more than two laid entries, each tile of that kind still in hand
    // becomes an addition candidate, one per face or suit.
    void eggAdditions() {
        if (honourSum(r_, 4, 6) > 2)
            for (int face = 5; face <= 7; ++face)
                addFirst([face](int v) { return suitOf(v) == 1 && faceOf(v) == face; });
        if (windEggLaid(r_))
            for (int face = 1; face <= 4; ++face)
                addFirst([face](int v) { return suitOf(v) == 1 && faceOf(v) == face; });
        // Maps s of 1 to 3 to the suit bits 2, 4 and 8.
        const int suitBits[4] = {0, 2, 4, 8};
        if (suitSum(r_.YaoEggCount) > 2)
            for (int s = 1; s <= 3; ++s)
                addFirst([&, s](int v) { return suitOf(v) == suitBits[s] && faceOf(v) == 1; });
        if (suitSum(r_.JiuEggCount) > 2)
            for (int s = 1; s <= 3; ++s)
                addFirst([&, s](int v) { return suitOf(v) == suitBits[s] && faceOf(v) == 9; });
    }

    void pengAdditions() {
        const bool dragonsFree = honourSum(r_, 4, 6) == 0, windsFree = honourSum(r_, 0, 3) == 0;
        // Meld entries are stepped by three from entry 1, and status 3 marks a peng. With
        // MeldCursor 11, entries 1 and 4 are checked.
        for (int j = 1; j <= r_.MeldCursor - 5; j += 3) {
            if (r_.mj(j).status != 3) continue;
            const int meld = r_.mj(j).value;
            addFirst([&](int v) {
                if (!sameTile(v, meld)) return false;
                // A dragon or wind peng accepts its fourth tile only while no egg of that honour
                // kind is laid.
                if (isDragon(v)) return dragonsFree;
                if (isWind(v)) return windsFree;
                return true;
            });
        }
    }

    void add(int k, KongKind kind) {
        // Candidates past the fifth are dropped silently.
        if (found_.n >= kGangButtons) return;
        TableState& t = c_.st.table;
        t.GangPos(found_.n) = static_cast<int16_t>(k);
        // The button picture is loaded only when a main form exists; the position is recorded
        // either way.
        if (MainForm* f = c_.mainForm) {
            const int picture = TilePicture(r_.mj(k).value, 4);
            LoadResGif(c_, c_.st.net.MJPicNames(picture).toInt(), "GIF", f->Gang(found_.n));
        }
        if (found_.n == 0) found_.firstKind = kind;
        found_.n += 1;
    }

    Client& c_;
    const PlayerRec& r_;
    Candidates found_;
};

void showGangButtons(Client& c, MainForm& f, int n) {
    for (int i = 0; i <= 6; ++i) f.Operation(i).setVisible(false);
    const TableState& t = c.st.table;
    for (int i = 0; i < n; ++i) {
        Image& b = f.Gang(i);
        b.setHeight(t.TileH(0) * 0.8);
        b.setWidth(t.TileW(0) * 0.8);
        b.setTop(f.Operation(0).Top() - i * b.Height() * 0.8);
        b.setLeft(f.Operation(3).Left());
        b.setVisible(true);
        b.setEnabled(true);
        b.ZOrder(0);
    }
}

// Any fault in the body restores the lobby window and ends the client with the given name as a
// prefix.
template <class F>
void underFatalGuard(Client& c, const char* where, F&& body) {
    try {
        body();
    } catch (const RuntimeFault& e) {
        RestoreLobbyWindow(c);
        c.End(std::string(where) + ": " + e.what(), kEndFailed);
    }
}

}  // namespace

void SendKong10(Client& c, int16_t pos) {
    book(c, pos, 3, 4);
    const int16_t word = ClaimTileWord(c.st.shared.custom(0).mj(pos).value);
    // The same tile word goes out three times, once for each tile of the meld.
    SendClaim(c, kOpKongDiscard, word, word, word);
}

void SendKong20(Client& c, int16_t pos) {
    book(c, pos, 3, 5);
    const int16_t word = ClaimTileWord(c.st.shared.custom(0).mj(pos).value);
    SendClaim(c, kOpKongConcealed, word, word, word);
}

void SendKong40(Client& c, int16_t pos) {
    book(c, pos, 1, 6);
    // Only the third word carries the tile; the first two are zero.
    SendClaim(c, kOpKongAdded, 0, 0, ClaimTileWord(c.st.shared.custom(0).mj(pos).value));
}

void ShowGangChoice(Client& c) {
    underFatalGuard(c, "ShowGangChoice", [&] {
        const Candidates found = Collector(c).run();
        const int16_t first = c.st.table.GangPos(0);
        // With TurnState 3, the first candidate is claimed without showing anything or needing the
        // main form.
        if (c.st.shared.TurnState == 3) {
            if (found.n > 0) claimByKind(c, found.firstKind, first);
            return;
        }
        MainForm& f = RequireMainForm(c);
        // A single candidate is claimed with the voice; with none or several, the buttons are
        // shown and the countdown restarts.
        if (found.n == 1) {
            PlayLocalClaimVoice(c, "03.wav");
            f.Operation(2).setVisible(false);
            claimByKind(c, found.firstKind, first);
            return;
        }
        showGangButtons(c, f, found.n);
        RestartHalfCountdown(c);
    });
}

// A tile of 0 does nothing. Otherwise the first match wins, in this order: the kong on the
// discard, when the tile equals the last discard; then a concealed kong of this tile; then an
// addition at the first hand entry equal to it.
void AutoGang(Client& c, int16_t tile) {
    underFatalGuard(c, "AutoGang", [&] {
        if (tile == 0) return;
        const PlayerRec& r = c.st.shared.custom(0);
        TableState& t = c.st.table;
        auto claim = [&](int k, KongKind kind) {
            // The chosen position goes into the first chooser slot, just as the single-candidate
            // path leaves it.
            t.GangPos(0) = static_cast<int16_t>(k);
            PlayLocalClaimVoice(c, "03.wav");
            claimByKind(c, kind, static_cast<int16_t>(k));
        };
        if ((t.OperMask & kOpKongDiscard) && sameTile(tile, t.LastDiscardTile)) {
            const int k = KongOnDiscardAt(c);
            if (k >= 0) return claim(k, KongKind::OnDiscard);
        }
        if (t.OperMask & kOpKongConcealed) {
            const Collector look(c);
            for (int k = r.First; k <= r.First + r.sum - 4; ++k)
                if (look.concealedKongAt(k, tile)) return claim(k, KongKind::Concealed);
        }
        if (t.OperMask & kOpKongAdded)
            for (int k = r.First; k <= r.First + r.sum - 1; ++k)
                if (sameTile(r.mj(k).value, tile)) return claim(k, KongKind::Addition);
    });
}

}  // namespace lanyu
