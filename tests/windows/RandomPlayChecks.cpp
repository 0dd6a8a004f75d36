// RandomPlayChecks.cpp: the window's state, read back and compared with the model's.
#include "RandomPlayChecks.h"

#include "Beep.h"
#include "BoardCells.h"
#include "BoardKeyboard.h"
#include "BoardLayout.h"
#include "ClearPieces.h"
#include "Color.h"
#include "GameState.h"
#include "GradientControl.h"
#include "MainWindowTesting.h"
#include "RandomPlayAccessible.h"
#include "frame.h"
#include "mainWin.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace RandomPlay {

namespace {

// Reads the window and the global game variables back and holds them against a Model that is
// expected to have gone through the same steps. The QtTest macros return from the function they
// stand in at the first failure, so a later check runs only when the earlier ones held. In
// verifyAgreement the cells come first, then the turn, the names and the focus, then the cursor
// and the rules, and the costly picture last. colourOf turns the model's piece codes into the
// Color1 a cell must have.
TColor colourOf(int code)
{
    return code == 1 ? clNavy : code == 2 ? clMaroon : clBlack;
}

} // namespace

void verifyAgreement(TmainFrm& window, const Model& model, const QWidget* focus, bool accessible, bool picture)
{
    // Differences are gathered over the whole board before the verdict, so one failure lists each
    // wrong cell. Board and the cell's Color1 are tested apart, since either can be wrong while
    // the other is right.
    QString differences;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const int expected = model.board[r][c];
            if (Board(r, c) != expected)
                differences += QStringLiteral("Board(%1,%2) is %3, expected %4\n").arg(r).arg(c).arg(Board(r, c)).arg(expected);
            if (window.playdesk->Cell(r, c)->Color1() != colourOf(expected))
                differences += QStringLiteral("s%1%2 has Color1 0x%3, expected 0x%4\n")
                                   .arg(r)
                                   .arg(c)
                                   .arg(window.playdesk->Cell(r, c)->Color1(), 6, 16, QLatin1Char('0'))
                                   .arg(colourOf(expected), 6, 16, QLatin1Char('0'));
        }
    }
    // A failing macro leaves only this function: the caller runs on unless it asks whether the
    // test has failed.
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QCOMPARE(RedToMove, model.redToMove);
    QCOMPARE(GameActive, model.active);
    QCOMPARE(window.lblPlayer->text(), model.label);
    QCOMPARE(BeepCount(), model.beeps);
    QCOMPARE(Winner, model.winner);
    QCOMPARE(BlueName, model.blueName);
    QCOMPARE(RedName, model.redName);
    for (QWidget* control : MainWindowTesting::fadedControls(window))
        QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    // QWidget::focusWidget() tells which child holds the focus within this window, so the check
    // does not need the window to be the active one.
    QCOMPARE(window.focusWidget(), focus);
    const TBoardKeyboard& keyboard = *window.playdesk->Keyboard;
    // The cursor shows only while the board has the focus, but its row and column are compared
    // below even when it is hidden.
    const bool cursorShown = model.cursor.engaged && focus == window.playdesk;
    // Both numbers go into one text so that a failure prints the whole position at once.
    QCOMPARE(QStringLiteral("cursor at %1,%2").arg(keyboard.Row()).arg(keyboard.Column()),
             QStringLiteral("cursor at %1,%2").arg(model.cursor.row).arg(model.cursor.column));
    QCOMPARE(keyboard.Shown(), cursorShown);
    QVERIFY2(!MainWindowTesting::hintSearchRunning(window), "a hint is searched for after the step");
    QCOMPARE(window.playdesk->ClearLook->On(), model.clearPieces);
    if (accessible) {
        const QString unheard = accessibleDifferences(window, model);
        QVERIFY2(unheard.isEmpty(), qPrintable(unheard));
    }
    const Rules& rules = model.rules;
    QCOMPARE(FillDown, rules.fillDown);
    QCOMPARE(WinHorizontal, rules.horizontal);
    QCOMPARE(WinVertical, rules.vertical);
    QCOMPARE(WinDiagonalPlus, rules.diagonalPlus);
    QCOMPARE(WinDiagonalMinus, rules.diagonalMinus);
    QCOMPARE(RowLength, rules.rowLength);
    // expectedBoardPicture paints only the plain gradients, so a board with clear pieces needs
    // this other comparison.
    if (picture && model.clearPieces) {
        // Shapes over the pieces: each cell's colour, shape and shade as the board check reads them.
        const QString disagreements = BoardCellDisagreements(*window.playdesk);
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements));
    } else if (picture) {
        // Converted to RGB32, the format expectedBoardPicture uses, so that both images hold their
        // pixels alike.
        const QImage shown = window.playdesk->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = expectedBoardPicture(model, cursorShown);
        if (shown != expected) {
            QString where;
            // An empty `where` keeps both loops going, so the scan ends at the first differing
            // pixel, top row first. With unequal sizes that is (0, 0), and the size test comes
            // before pixel() so that the grabbed image is not read outside its bounds.
            for (int y = 0; y < expected.height() && where.isEmpty(); ++y)
                for (int x = 0; x < expected.width() && where.isEmpty(); ++x)
                    if (shown.size() != expected.size() || shown.pixel(x, y) != expected.pixel(x, y))
                        where = QStringLiteral("first difference at (%1, %2): shown #%3, expected #%4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(shown.size() == expected.size() ? shown.pixel(x, y) : 0u, 8, 16, QLatin1Char('0'))
                                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
            QFAIL(qPrintable(QStringLiteral("the painted board differs from the model: ") + where));
        }
    }
}

void verifyHintShown(TmainFrm& window, const Model& model, int& row, int& column)
{
    const TBoardKeyboard& keyboard = *window.playdesk->Keyboard;
    // Written before the checks, so the caller's variables are set even when one of them fails.
    row = keyboard.Row();
    column = keyboard.Column();
    QCOMPARE(window.focusWidget(), static_cast<QWidget*>(window.playdesk));
    QVERIFY2(keyboard.Shown(), "the hint's cursor is not shown");
    // The range is tested first, so accepts() is asked only about cells on the board.
    QVERIFY2(row >= 1 && row <= 9 && column >= 1 && column <= 9 && model.accepts(row, column),
             qPrintable(QStringLiteral("the hint shows %1,%2, which the rules refuse").arg(row).arg(column)));
}

void verifyBoardPlacement(TmainFrm& window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(window.geometry(), screen);
    const QPoint at = window.playdesk->pos();
    // The range holds allowed positions of the board's top left corner, not the area the board
    // covers.
    QVERIFY2(BoardLayout::placeRange(screen.size()).contains(at),
             qPrintable(QStringLiteral("board at left %1, top %2").arg(at.x()).arg(at.y())));
}

} // namespace RandomPlay
