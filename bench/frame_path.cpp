// The frame path: a whole hand's server frames (seats, deal, draws, discards,
// offers, actions, scores) through the intake and the dispatcher of a client
// with its main window laid out, timed per frame: on a new client, whose
// first seats also build its score and records windows, and on one that has
// them already.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_table.h"
#include "dispatch/records_window.h"
#include "dispatch/score_window.h"
#include "support/sample_hand.h"

using namespace lanyu;

namespace {

// A whole hand on a fresh client each time (not timed): the seats are records
// of the hand. With windowsFirst the client has played before: the score and
// records windows, built once per client when the first seats arrive, exist.
void PlayHands(benchmark::State& state, bool windowsFirst) {
    const auto frames = test::SampleHandFrames();
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<bench::BenchTable>(1280, 1024);
        if (windowsFirst) {
            ScoreWindow(table->c);
            RecordsWindow(table->c);
        }
        state.ResumeTiming();
        for (const auto& f : frames) table->play(f);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames.size()));
}

void BM_WholeHand(benchmark::State& state) { PlayHands(state, false); }
BENCHMARK(BM_WholeHand)->Unit(benchmark::kMicrosecond);

void BM_LaterHand(benchmark::State& state) { PlayHands(state, true); }
BENCHMARK(BM_LaterHand)->Unit(benchmark::kMicrosecond);

}  // namespace

LANYU_BENCH_MAIN()
