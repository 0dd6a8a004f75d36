// bench_resources.cpp: decoding the background with libjpeg, and stretching it over a
// 1920 × 1080 window as the main window does.
#include "AppResources.h"
#include "JpegImage.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QByteArray backgroundBytes()
{
    QFile file(QString::fromLatin1(BackgroundResource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DecodeBackground(benchmark::State& state)
{
    const QByteArray jpeg = backgroundBytes();
    for (auto _ : state) {
        QImage picture = DecodeJpeg(jpeg);
        if (picture.isNull()) {
            state.SkipWithError("the background does not decode");
            break;
        }
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetBytesProcessed(state.iterations() * jpeg.size());
}

void StretchBackgroundTo1920x1080(benchmark::State& state)
{
    const QImage picture = DecodeJpeg(backgroundBytes());
    if (picture.isNull()) {
        state.SkipWithError("the background does not decode");
        return;
    }
    for (auto _ : state) {
        QImage stretched = picture.scaled(1920, 1080, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(stretched.constBits());
    }
}

} // namespace

BENCHMARK(DecodeBackground)->Unit(benchmark::kMillisecond);
// Qt spreads smooth scaling over worker threads: wall-clock time is what the window waits.
BENCHMARK(StretchBackgroundTo1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
