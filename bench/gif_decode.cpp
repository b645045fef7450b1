// Decoding speed of our GIF reader beside giflib's DGifSlurp on the same
// files, printed at the end as a ratio (above 1: ours is faster).
#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <gif_lib.h>

#include "controls/gif_codec.h"

using namespace lanyu;

namespace {

// A named group of encoded files with the total pixel count of all their decoded frames, which
// both benchmarks report as items processed, so their rates are pixels per second.
struct Set {
    std::string name;
    std::vector<QByteArray> files;
    size_t pixels = 0;
};

// The seed is fixed, so every run encodes the same data. The palette is 256 greys, but indices are
// drawn below colors, so a smaller colors gives lower entropy and better compression.
QByteArray noise(int w, int h, int colors, int frames) {
    QRandomGenerator rng(42);
    gif::EncodeImage e;
    for (int k = 0; k < 256; ++k) e.palette.push_back(uint32_t(k) * 0x010101u);
    e.loopCount = 0;
    for (int i = 0; i < frames; ++i) {
        gif::EncodeFrame f;
        f.width = w;
        f.height = h;
        f.delayMs = 50;
        f.indices.resize(size_t(w) * h);
        for (auto& p : f.indices) p = uint8_t(rng.bounded(colors));
        e.frames.push_back(std::move(f));
    }
    return gif::encode(e);
}

// The index rises by one every 3 columns and every 5 rows and wraps at 256. For example, x=300,
// y=50 gives 100+10=110. The long runs of one index compress far better than noise.
QByteArray gradient(int w, int h) {
    gif::EncodeImage e;
    for (int k = 0; k < 256; ++k) e.palette.push_back(uint32_t(k) * 0x010101u);
    gif::EncodeFrame f;
    f.width = w;
    f.height = h;
    f.indices.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.indices[size_t(y) * w + x] = uint8_t((x / 3 + y / 5) & 0xFF);
    e.frames.push_back(std::move(f));
    return gif::encode(e);
}

// Built once, on the first call, and kept for the whole program. The system set is added only if
// /usr/share holds at least one readable GIF. Pixels are counted with our decoder, so both readers
// share one count.
std::vector<Set>& sets() {
    static std::vector<Set> all = [] {
        std::vector<Set> s;
        s.push_back({"noise_640x480", {noise(640, 480, 256, 1)}});
        s.push_back({"noise16_640x480", {noise(640, 480, 16, 1)}});
        s.push_back({"gradient_640x480", {gradient(640, 480)}});
        s.push_back({"anim_20x200x200", {noise(200, 200, 8, 20)}});
        Set system{"system_gifs", {}};
        QDirIterator it("/usr/share", {"*.gif"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) system.files.push_back(f.readAll());
        }
        if (!system.files.empty()) s.push_back(system);
        for (Set& set : s)
            for (const QByteArray& b : set.files)
                for (const auto& fr : gif::decode(b).frames) set.pixels += fr.indices.size();
        return s;
    }();
    return all;
}

struct Source {
    const QByteArray* bytes;
    int pos;
};

// giflib's input callback reads from the in-memory file. It copies at most n bytes and never goes
// past the end. For example, size 100, pos 90 and n 20 give take 10; at the end, take is 0.
int readMemory(GifFileType* gif, GifByteType* buf, int n) {
    auto* s = static_cast<Source*>(gif->UserData);
    const int take = std::max(0, std::min(n, int(s->bytes->size()) - s->pos));
    std::memcpy(buf, s->bytes->constData() + s->pos, size_t(take));
    s->pos += take;
    return take;
}

// Each iteration decodes every file of the set.
void BM_Ours(benchmark::State& state, size_t set) {
    const Set& s = sets()[set];
    for (auto _ : state)
        for (const QByteArray& b : s.files) benchmark::DoNotOptimize(gif::decode(b));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.pixels));
}

void BM_Giflib(benchmark::State& state, size_t set) {
    const Set& s = sets()[set];
    for (auto _ : state)
        for (const QByteArray& b : s.files) {
            Source src{&b, 0};
            int err = 0;
            GifFileType* g = DGifOpen(&src, readMemory, &err);
            // A file giflib cannot open is skipped, but its pixels still count toward items
            // processed.
            if (!g) continue;
            DGifSlurp(g);
            benchmark::DoNotOptimize(g->ImageCount);
            DGifCloseFile(g, &err);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(s.pixels));
}

// Keeps the time per iteration of every run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Both kinds are registered without a unit, so their times share one unit and the ratio needs
    // no conversion.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

// One pair is registered per set, by index, under the names that the ratio table looks up. Calling
// sets() here builds every file before any timing starts.
int main(int argc, char** argv) {
    for (size_t i = 0; i < sets().size(); ++i) {
        benchmark::RegisterBenchmark(("ours/" + sets()[i].name).c_str(), BM_Ours, i);
        benchmark::RegisterBenchmark(("giflib/" + sets()[i].name).c_str(), BM_Giflib, i);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-20s %14s\n", "files", "giflib / ours");
    for (const Set& s : sets()) {
        auto o = reporter.times.find("ours/" + s.name), g = reporter.times.find("giflib/" + s.name);
        // A set is printed only when both of its runs happened (a filter can skip one) and ours
        // took a positive time. For example, giflib 3 ms and ours 2 ms print 1.50.
        if (o != reporter.times.end() && g != reporter.times.end() && o->second > 0)
            std::printf("%-20s %14.2f\n", s.name.c_str(), g->second / o->second);
    }
    benchmark::Shutdown();
    return 0;
}
