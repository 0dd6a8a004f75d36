// bench_fade.cpp: the cost of one frame of the fade-in or fade-out: the whole main window
// repainted at 1920 × 1080 with only the background picture showing.
#include "StretchedImage.h"
#include "mainWin.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

TmainFrm* theWindow = nullptr;

void FadeFrame(benchmark::State& state)
{
    TmainFrm& window = *theWindow;
    if (window.size() != QSize(1920, 1080) || window.bg->geometry() != window.rect()) {
        state.SkipWithError("the picture does not cover the window at 1920 x 1080");
        return;
    }
    // The picture covers the window and is opaque, so Qt would skip everything beneath it
    // on a repaint of the window itself: repainting the picture is repainting the window.
    // repaint() paints and flushes at once, as a frame of the fade would.
    for (auto _ : state)
        window.bg->repaint();
    if (window.bg->ScaleCount() != 1)
        state.SkipWithError("the background was scaled more than once");
}

} // namespace

BENCHMARK(FadeFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    // As the window stands during the fade: stretched over the screen, every control hidden.
    TmainFrm window;
    window.setGeometry(0, 0, 1920, 1080);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.bg->repaint(); // the first frame scales the picture; the fade's other frames do not
    theWindow = &window;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
