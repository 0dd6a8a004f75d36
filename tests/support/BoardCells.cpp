// BoardCells.cpp: compares Board with the cells found by name, their colour and their pixels.
#include "BoardCells.h"

#include "BoardLayout.h"
#include "ClearPieces.h"
#include "Color.h"
#include "GameState.h"
#include "GradientControl.h"
#include "PieceGradient.h"
#include "UserInput.h"
#include "frame.h"

#include <QImage>

// Checks the board as painted against the position in Board, and clicks its cells.
// BoardCellDisagreements grabs the frame once, then finds each cell through CellByName and
// compares its Color1, one pixel of its gradient and, with the clear pieces on, its shape.
// Mismatches are gathered as text, so one run shows them all. ClickCell does not look the cell up
// but clicks the frame at the point BoardLayout computes.
TGradientControl* CellByName(TFrame1& frame, int row, int column)
{
    return frame.findChild<TGradientControl*>(BoardLayout::cellName(row, column));
}

void ClickCell(TFrame1& frame, int row, int column)
{
    UserInput::click(&frame, BoardLayout::cellCentre(row, column));
}

QString BoardCellDisagreements(TFrame1& frame)
{
    // All pixels are read from this one image in the frame's coordinates. The cells' geometry() is
    // relative to their parent, so the points fit for cells lying directly in the frame.
    const QImage shown = frame.grab().toImage();
    const bool clearLook = frame.ClearLook->On();
    QString report;
    for (int row = 1; row <= BoardSize; ++row) {
        for (int column = 1; column <= BoardSize; ++column) {
            const QString name = BoardLayout::cellName(row, column);
            const auto* cell = CellByName(frame, row, column);
            if (!cell) {
                report += name + QStringLiteral(": no such cell\n");
                continue;
            }
            const std::int32_t code = Board(row, column);
            TColor expected;
            switch (code) {
            case Empty: expected = clBlack; break;
            case BluePiece: expected = clNavy; break;
            case RedPiece: expected = clMaroon; break;
            // This continues the column loop, so a cell with another code is skipped before
            // `expected` is read unset.
            default: continue;
            }
            if (cell->Color1() != expected) {
                report += QStringLiteral("%1: Board holds %2 but Color1 is 0x%3\n")
                              .arg(name)
                              .arg(code)
                              .arg(cell->Color1(), 6, 16, QLatin1Char('0'));
                // A wrong Color1 ends the checks for this cell, so its pixels add no further
                // lines.
                continue;
            }
            // With the clear pieces, below the outline a won run may carry.
            const int gradientRow = clearLook ? TClearPieces::OutlineWidth : 0;
            const QPoint top = cell->geometry().topLeft() + QPoint(cell->width() / 2, gradientRow);
            const QColor painted = shown.pixelColor(top);
            // The shade for this row goes into the blue channel for code 1 and the red channel for
            // code 2; an empty cell must be black whatever the shade.
            const int shade = PieceRows[gradientRow];
            const QColor designed = code == BluePiece ? QColor(0, 0, shade) : code == RedPiece ? QColor(shade, 0, 0) : Qt::black;
            if (painted != designed)
                report += QStringLiteral("%1: Board holds %2 but its row %3 shows %4\n")
                              .arg(name)
                              .arg(code)
                              .arg(gradientRow)
                              .arg(painted.name());
            if (!clearLook)
                continue;
            const QPoint centre = cell->geometry().center();
            // A cross covers the centre pixel; a ring leaves it open and is met RingRadius pixels
            // to the right. Both tests must match the code, so a shape on an empty cell is
            // reported too.
            const bool cross = shown.pixel(centre) == TClearPieces::ShapeColour;
            const bool ring = !cross && shown.pixel(centre + QPoint(TClearPieces::RingRadius, 0)) == TClearPieces::ShapeColour;
            if (cross != (code == RedPiece) || ring != (code == BluePiece))
                report += QStringLiteral("%1: Board holds %2 but the cell shows %3\n")
                              .arg(name)
                              .arg(code)
                              .arg(cross ? "a cross" : ring ? "a ring" : "no shape");
        }
    }
    return report;
}
