// BoardLayout.h: the board frame's cells and the board's place on the screen, as the design
// tables them: the tests' own copy, written apart from the program's geometry.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <algorithm>

namespace BoardLayout {

// Nine cells of 61 x 57 a row, a white line of one pixel between and around them.
inline constexpr QSize frameSize(559, 523);
inline constexpr QSize cellSize(61, 57);
// The board's top keeps clear of the label and the buttons.
inline constexpr int topMargin = 120;

// Cell (row, column), both 1..9, in the frame: left 62 x (column - 1) + 1, top 58 x (row - 1) + 1.
constexpr QRect cellRect(int row, int column)
{
    return {62 * (column - 1) + 1, 58 * (row - 1) + 1, 61, 57};
}

constexpr QPoint cellCentre(int row, int column)
{
    return cellRect(row, column).center();
}

// The cells' object names: "s", the row, the column.
inline QString cellName(int row, int column)
{
    return QStringLiteral("s%1%2").arg(row).arg(column);
}

// The point the position loader finds cell (row, column) by.
constexpr QPoint probe(int row, int column)
{
    return {62 * column - 30, 58 * row - 30};
}

// The cell under a point of the frame; false for a grid line or the margin.
constexpr bool cellAt(QPoint p, int& row, int& column)
{
    if (p.x() < 1 || p.y() < 1 || (p.x() - 1) % 62 > 60 || (p.y() - 1) % 58 > 56)
        return false;
    if ((p.x() - 1) / 62 > 8 || (p.y() - 1) / 58 > 8)
        return false;
    column = (p.x() - 1) / 62 + 1;
    row = (p.y() - 1) / 58 + 1;
    return true;
}

// Where the board's top left may lie on a screen: top 120 + R(H - h - 120), left R(W - w),
// so top 120 .. H - h - 1 and left 0 .. W - w - 1. On a screen too low for that the board
// ends at the bottom edge, its top no lower than 120 and not above the screen; on one
// too narrow it sits at the left edge.
constexpr QRect placeRange(QSize screen)
{
    const int lowestTop = screen.height() - frameSize.height() - 1;
    const int top = lowestTop >= topMargin ? topMargin : std::clamp(lowestTop + 1, 0, topMargin);
    const int left = std::max(0, screen.width() - frameSize.width() - 1);
    return QRect(QPoint(0, top), QPoint(left, std::max(top, lowestTop)));
}

} // namespace BoardLayout
