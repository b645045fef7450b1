// A full repaint of the main window at 1280 x 1024 mid-hand (walls, four
// hands, discard rows, melds, buttons, countdown) into an offscreen image.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench_table.h"
#include "support/sample_hand.h"

using namespace lanyu;

namespace {

void BM_RepaintMidHand(benchmark::State& state) {
    bench::BenchTable table(1280, 1024);
    const auto frames = test::SampleHandFrames();
    // Up to the client's own win offer: every kind of meld is on the table.
    for (size_t i = 0; i + 6 < frames.size(); ++i) table.play(frames[i]);
    QWidget& w = *table.form->widget();
    w.resize(1280, 1024);
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        w.render(&p);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RepaintMidHand)->Unit(benchmark::kMillisecond);

}  // namespace

LANYU_BENCH_MAIN()
