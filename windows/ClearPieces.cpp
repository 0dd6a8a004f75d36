// ClearPieces.cpp: the shapes and the outline, read from the cells as they are drawn.
#include "ClearPieces.h"

#include "BoardGeometry.h"
#include "BoardLook.h"
#include "DesktopContrast.h"
#include "GradientControl.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Inside the cursor's dotted frame (3 to 4 pixels in from the cell's edge) with room to spare.
constexpr int RingRadius = TClearPieces::RingRadius;
constexpr int RingWidth = 4;
constexpr int CrossHalf = 12;
constexpr int CrossWidth = 5;

void drawRing(QPainter& painter, const QRect& cell)
{
    painter.setPen(QPen(QColor::fromRgb(TClearPieces::ShapeColour), RingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(cell.center(), RingRadius, RingRadius);
}

void drawCross(QPainter& painter, const QRect& cell)
{
    painter.setPen(QPen(QColor::fromRgb(TClearPieces::ShapeColour), CrossWidth, Qt::SolidLine, Qt::FlatCap));
    const QPoint c = cell.center();
    painter.drawLine(c + QPoint(-CrossHalf, -CrossHalf), c + QPoint(CrossHalf, CrossHalf));
    painter.drawLine(c + QPoint(-CrossHalf, CrossHalf), c + QPoint(CrossHalf, -CrossHalf));
}

// Two pixels wide along the cell's edge, clear of the cursor's frame further in.
void drawOutline(QPainter& painter, const QRect& cell)
{
    painter.setPen(QPen(QColor::fromRgb(TClearPieces::OutlineColour), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.drawRect(cell.adjusted(1, 1, -2, -2));
}

} // namespace

TClearPieces::TClearPieces(QWidget& board, CellAt cellAt)
    : QWidget(&board)
    , m_cellAt(std::move(cellAt))
{
    setObjectName(QStringLiteral("clearPieces"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(board.rect());
    hide();
}

void TClearPieces::SetOn(bool on)
{
    setVisible(on);
}

void TClearPieces::Start(TDesktopContrast& desktop, bool askedFor)
{
    m_chosen = askedFor;
    SetOn(askedFor);
    connect(&desktop, &TDesktopContrast::HighContrastChanged, this, &TClearPieces::followDesktop);
}

void TClearPieces::Choose(bool on)
{
    m_chosen = true;
    SetOn(on);
    emit Chosen(on);
}

void TClearPieces::followDesktop(bool highContrast)
{
    if (!m_chosen)
        SetOn(highContrast);
}

void TClearPieces::OutlineWinningRun(std::vector<std::pair<int, int>> cells)
{
    m_winningRun = std::move(cells);
    update();
}

void TClearPieces::ClearWinningRun()
{
    if (m_winningRun.empty())
        return;
    m_winningRun.clear();
    update();
}

void TClearPieces::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // What the cells show, which is what a player sees the shapes belong to.
    for (int row = 1; row <= BoardSize; ++row) {
        for (int column = 1; column <= BoardSize; ++column) {
            const QRect cell = CellRect(row, column);
            if (!event->rect().intersects(cell))
                continue;
            const std::int32_t drawn = LookOfColour(m_cellAt(row, column)->Color1()).code;
            if (drawn == BluePiece)
                drawRing(painter, cell);
            else if (drawn == RedPiece)
                drawCross(painter, cell);
        }
    }
    for (const auto& [row, column] : m_winningRun)
        drawOutline(painter, CellRect(row, column));
}
