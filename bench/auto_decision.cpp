// One decision of the evaluating automatic player on full hands: choosing the
// discard of a 14-tile hand, and the claim check of a 13-tile hand against a
// discard. The aim is at most 50 µs a decision.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "spectator/auto_player.h"

namespace {

using lanyu::PlayerRec;

// Random hands from a shuffled set of 136 tiles, so every hand is possible.
std::vector<PlayerRec> hands(int tiles, int count) {
    std::vector<int16_t> wall;
    for (int suit : {0x20, 0x40, 0x80})
        for (int f = 1; f <= 9; ++f)
            for (int k = 0; k < 4; ++k) wall.push_back(static_cast<int16_t>(suit + f));
    for (int f = 1; f <= 7; ++f)
        for (int k = 0; k < 4; ++k) wall.push_back(static_cast<int16_t>(0x10 + f));
    std::mt19937 rng(2024);
    std::vector<PlayerRec> out;
    for (int h = 0; h < count; ++h) {
        std::shuffle(wall.begin(), wall.end(), rng);
        PlayerRec r;
        r.First = 4;
        r.sum = static_cast<int16_t>(tiles);
        for (int i = 0; i < tiles; ++i) r.mj(4 + i).value = wall[size_t(i)];
        out.push_back(r);
    }
    return out;
}

void BM_ChooseDiscard(benchmark::State& state) {
    std::vector<PlayerRec> hs = hands(14, 256);
    const lanyu::SeenTable seen{};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lanyu::ChooseDiscard(hs[i++ % hs.size()], seen, -1));
    }
}
BENCHMARK(BM_ChooseDiscard)->Unit(benchmark::kMicrosecond);

// Evaluate and choose as the player does on another seat's discard: peng,
// then chi, then the win test a kong asks for.
void BM_ClaimDecision(benchmark::State& state) {
    std::vector<PlayerRec> hs = hands(14, 256);
    const lanyu::SeenTable seen{};
    size_t i = 0;
    for (auto _ : state) {
        PlayerRec& r = hs[i++ % hs.size()];
        r.sum = 13;
        const uint8_t discard = static_cast<uint8_t>(r.mj(17).value);
        benchmark::DoNotOptimize(lanyu::AIWantClaim(r, seen, 2, discard));
        benchmark::DoNotOptimize(lanyu::AIWantClaim(r, seen, 1, discard));
        benchmark::DoNotOptimize(lanyu::AIIsWin(r, seen));
        r.sum = 14;
    }
}
BENCHMARK(BM_ClaimDecision)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
