// The frame path: a whole hand's server frames (seats, deal, draws, discards,
// offers, actions, scores) through the intake and the dispatcher of a client
// with its main window laid out, timed per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_table.h"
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

}  // namespace

int main(int argc, char** argv) {
    bench::application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
