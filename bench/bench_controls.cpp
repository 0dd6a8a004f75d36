// bench_controls.cpp: the cost of painting board cells, one and the whole board of 81.
#include "BoardLayout.h"
#include "GradientControl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr std::array<TColor, 3> pieceColours = {clBlack, clNavy, clMaroon};

std::unique_ptr<TGradientControl> boardCell(TColor colour)
{
    auto cell = std::make_unique<TGradientControl>();
    cell->resize(61, 57);
    cell->SetGradientDirection(gdVertical);
    cell->SetColor2(clBlack);
    cell->SetColor1(colour);
    return cell;
}

// The board frame's layout: 61 x 57 cells on a 62 x 58 pitch with one-pixel lines between.
std::unique_ptr<QWidget> board()
{
    auto frame = std::make_unique<QWidget>();
    frame->resize(BoardLayout::frameSize);
    frame->setPalette(QPalette(Qt::white));
    frame->setAutoFillBackground(true);
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            auto* cell = new TGradientControl(frame.get());
            cell->setGeometry(BoardLayout::cellRect(row, column));
            cell->SetGradientDirection(gdVertical);
            cell->SetColor2(clBlack);
            cell->SetColor1(pieceColours[static_cast<std::size_t>(row * 9 + column) % 3]);
        }
    }
    return frame;
}

// A cell whose look has been painted before (the usual case).
void PaintOneCell(benchmark::State& state)
{
    auto cell = boardCell(clNavy);
    QImage target(61, 57, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        cell->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// A cell in a colour never painted before: the full line-by-line gradient each time.
void PaintOneCellNewColour(benchmark::State& state)
{
    auto cell = boardCell(clNavy);
    QImage target(61, 57, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        cell->SetColor1(RGB(0, 0, 1 + step++ % 250)); // a hidden cell does not paint here
        cell->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void RepaintWholeBoard(benchmark::State& state)
{
    auto frame = board();
    QImage target(BoardLayout::frameSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void GrabWholeBoard(benchmark::State& state)
{
    auto frame = board();
    for (auto _ : state)
        benchmark::DoNotOptimize(frame->grab());
}

} // namespace

BENCHMARK(PaintOneCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintOneCellNewColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintWholeBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrabWholeBoard)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
