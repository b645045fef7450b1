// Throughput of the client's MD5 beside OpenSSL's on the same 64 MiB buffer.
#include <benchmark/benchmark.h>
#include <openssl/md5.h>

#include <QByteArray>
#include <cstdio>
#include <random>

#include "shared/md5.h"

namespace {

// 64 << 20 is 67,108,864 bytes. They are filled once from a seeded generator, each draw keeping
// only its low byte, so both hashes see identical data every run.
const QByteArray& buffer() {
    static const QByteArray b = [] {
        QByteArray bytes(64 << 20, '\0');
        std::mt19937 rng(12345);
        for (auto& c : bytes) c = static_cast<char>(rng());
        return bytes;
    }();
    return b;
}

// The reporter sets these and main reads them after all runs.
double oursSeconds = 0, opensslSeconds = 0;

void BM_Md5Ours(benchmark::State& state) {
    const QByteArray& b = buffer();
    for (auto _ : state) {
        // A fresh hasher each iteration, so every iteration hashes the whole buffer from its
        // start.
        lanyu::Md5 md5;
        md5.update(b);
        benchmark::DoNotOptimize(md5.finish());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * b.size());
}

void BM_Md5OpenSSL(benchmark::State& state) {
    const QByteArray& b = buffer();
    unsigned char out[MD5_DIGEST_LENGTH];
    for (auto _ : state) {
        // The one-shot call: deprecated in OpenSSL 3 but still the plain MD5.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        MD5(reinterpret_cast<const unsigned char*>(b.constData()), b.size(), out);
#pragma GCC diagnostic pop
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * b.size());
}

// Each runs for at least one second, so each reports an average over several 64 MiB passes.
BENCHMARK(BM_Md5Ours)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Md5OpenSSL)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Keeps the per-iteration time of both runs and prints their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // The unit is milliseconds because both benchmarks are registered with kMillisecond;
            // for example, 120 ms becomes 0.12 s.
            const double sec = r.GetAdjustedRealTime() / 1e3;  // milliseconds -> seconds
            // Runs are told apart by a substring of their names; a run whose name holds neither
            // leaves both values unchanged.
            if (r.benchmark_name().find("Ours") != std::string::npos) oursSeconds = sec;
            if (r.benchmark_name().find("OpenSSL") != std::string::npos) opensslSeconds = sec;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Below 1 means ours is faster. For example, 150 ms against 100 ms prints 1.500. Nothing
    // prints unless both ran.
    if (oursSeconds > 0 && opensslSeconds > 0)
        std::printf("ours / OpenSSL time per 64 MiB: %.3f (%.1f ms vs %.1f ms)\n",
                    oursSeconds / opensslSeconds, oursSeconds * 1e3, opensslSeconds * 1e3);
    benchmark::Shutdown();
    return 0;
}
