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

void BM_WholeHand(benchmark::State& state) {
    const auto frames = test::SampleHandFrames();
    for (auto _ : state) {
        // A fresh client each hand (not timed): the seats are records of the hand.
        state.PauseTiming();
        auto table = std::make_unique<bench::BenchTable>(1280, 1024);
        state.ResumeTiming();
        for (const auto& f : frames) table->play(f);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames.size()));
}
BENCHMARK(BM_WholeHand)->Unit(benchmark::kMicrosecond);

// The same on a client that has played before: the score and records
// windows, built once per client when the first seats arrive, already exist.
void BM_LaterHand(benchmark::State& state) {
    const auto frames = test::SampleHandFrames();
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<bench::BenchTable>(1280, 1024);
        ScoreWindow(table->c);
        RecordsWindow(table->c);
        state.ResumeTiming();
        for (const auto& f : frames) table->play(f);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames.size()));
}
BENCHMARK(BM_LaterHand)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
