// BoardCells.h: the board's cells found by name, clicked where the design puts them, and
// checked against the position that Board holds.
#pragma once

#include <QString>
#include <QTest>

class TFrame1;
class TGradientControl;

// Cell (row, column) of the board, found by its name; null when there is none.
TGradientControl* CellByName(TFrame1& frame, int row, int column);

// A left click at the centre of cell (row, column) as BoardLayout places it, through the
// window, so that the toolkit itself picks the widget under the pointer.
void ClickCell(TFrame1& frame, int row, int column);

// Every entry of Board that is 0, 1 or 2 must have its cell's Color1 black, navy or maroon,
// and the cell's top row must be painted in that colour; with the clear pieces on, the row
// below the outline in the gradient's shade there, and the cell's shape the piece's (a ring
// for blue, a cross for red, none on an empty cell). Returns one line per cell that
// disagrees; empty when all agree. Entries with other codes are not compared.
QString BoardCellDisagreements(TFrame1& frame);

#define QVERIFY_BOARD_MATCHES_CELLS(frame)                                                       \
    do {                                                                                         \
        const QString disagreements_ = BoardCellDisagreements(frame);                          \
        QVERIFY2(disagreements_.isEmpty(), qPrintable(disagreements_));                         \
    } while (false)
