// PointerPictures.cpp: the dot and the corner brackets, drawn pixel-exact without smoothing.
#include "PointerPictures.h"

#include <QPainter>

namespace {

QImage blankPointer()
{
    QImage pointer(PointerSize, PointerSize, QImage::Format_ARGB32);
    pointer.fill(Qt::transparent);
    return pointer;
}

// A 4 × 4 white square from (14, 14) to (17, 17) with a 2 × 2 black centre.
void drawDot(QPainter& painter)
{
    painter.fillRect(QRect(14, 14, 4, 4), Qt::white);
    painter.fillRect(QRect(15, 15, 2, 2), Qt::black);
}

// Four white corner brackets on the square from (first, first) to (last, last), each with
// two arms `arm` pixels long and 2 thick lying along the square's edges.
void drawBrackets(QPainter& painter, int first, int last, int arm)
{
    constexpr int thickness = 2;
    for (const int cornerX : {first, last})
        for (const int cornerY : {first, last}) {
            const int left = cornerX == first ? first : last - arm + 1;
            const int top = cornerY == first ? first : last - arm + 1;
            const int nearX = cornerX == first ? first : last - thickness + 1;
            const int nearY = cornerY == first ? first : last - thickness + 1;
            painter.fillRect(QRect(left, nearY, arm, thickness), Qt::white); // along the top or bottom edge
            painter.fillRect(QRect(nearX, top, thickness, arm), Qt::white);  // along the left or right edge
        }
}

} // namespace

QImage DrawWindowPointer()
{
    QImage pointer = blankPointer();
    QPainter painter(&pointer);
    drawDot(painter);
    return pointer;
}

QImage DrawBoardPointer()
{
    QImage pointer = blankPointer();
    QPainter painter(&pointer);
    drawBrackets(painter, 6, 25, 6);
    drawBrackets(painter, 9, 22, 5);
    drawDot(painter);
    return pointer;
}
