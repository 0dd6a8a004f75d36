// BoardGeometry.h: where the board's cells lie inside the board frame, in pixels.
#pragma once

#include "Matrix.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// One pixel of the frame's background shows between neighbouring cells and around them.
inline constexpr int CellWidth = 61;
inline constexpr int CellHeight = 57;
inline constexpr int ColumnPitch = CellWidth + 1;
inline constexpr int RowPitch = CellHeight + 1;

inline constexpr QSize BoardFrameSize(BoardSize * ColumnPitch + 1, BoardSize * RowPitch + 1);

// The cell at row and column (1 to BoardSize), in the frame's coordinates.
constexpr QRect CellRect(int row, int column)
{
    return {1 + (column - 1) * ColumnPitch, 1 + (row - 1) * RowPitch, CellWidth, CellHeight};
}

// The point the position loader finds a cell by: 31 pixels right of and 27 below its top left.
constexpr QPoint CellProbe(int row, int column)
{
    return CellRect(row, column).topLeft() + QPoint(31, 27);
}
