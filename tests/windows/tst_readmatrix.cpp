// tst_readmatrix.cpp: loading a whole position onto the board: Board, cell colours, repaints.
#include "BoardKeyboard.h"
#include "Color.h"
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "Scenarios.h"
#include "WidgetPixels.h"

#include <QLabel>
#include <QMap>

namespace {

// The game state the loader must leave alone.
struct Untouched {
    bool redToMove;
    bool gameActive;
    std::int32_t winner;
    QString blueName;
    QString redName;
    bool fillDown;
    std::int32_t rowLength;
    bool horizontal;
    QString label;
};

// Copies the rule and turn globals and the window's label by value, so the result stays as it was
// while the loader runs. The initializers match the struct's fields by position: a field added
// there needs its value at the same place here, and a comparison of its own in
// loadRewritesBoardAndRepaintsOnlyChangedCells.
Untouched untouched(const TmainFrm& window)
{
    return {RedToMove, GameActive, Winner, BlueName, RedName, FillDown, RowLength, WinHorizontal,
            window.lblPlayer->text()};
}

} // namespace

using namespace MainWindowTesting;

// Qt Test runs init and cleanup around every data row, so each row starts with a fresh, never
// shown window. Tests that need painting call showWindow, which puts a shown window in its place;
// the others use the one from init.
class TestReadMatrix : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadRewritesBoardAndRepaintsOnlyChangedCells_data();
    void loadRewritesBoardAndRepaintsOnlyChangedCells();
    void loadingTwiceChangesNothingMore_data();
    void loadingTwiceChangesNothingMore();
    void loadingLeavesTheKeyboardCursorAlone_data();
    void loadingLeavesTheKeyboardCursorAlone();
    void unknownCodeIsStoredAndKeepsTheCellsColour_data();
    void unknownCodeIsStoredAndKeepsTheCellsColour();
    void cellsAreFoundHiddenOrDisabled_data();
    void cellsAreFoundHiddenOrDisabled();

private:
    void prepare(TmainFrm& window);
    void showWindow(const TMatrix& before = {});
    // The qualified name is needed, since this member hides the helper of the same name.
    TGradientControl* cell(int row, int column) { return MainWindowTesting::cell(*window, row, column); }

    std::unique_ptr<TmainFrm> window;
    // Points into the window and is not owned; prepare sets it anew for each window.
    TFrame1* board = nullptr;
    PaintCounter paints;
};

// Windows are hidden and destroyed between rows, and the last one closing must not make the
// application quit.
void TestReadMatrix::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
}

// A window that is never shown: the board alone made visible, no game started.
void TestReadMatrix::init()
{
    window = MainWindowTesting::newMainWindow();
    prepare(*window);
}

// A game in its middle, red to move, and the paints of every cell counted from here on.
void TestReadMatrix::prepare(TmainFrm& started)
{
    // Works on the window handed in rather than on the member, so the created hook in showWindow
    // can pass the window it receives.
    board = started.playdesk;
    board->show();
    // Board and the rules are globals that outlive a window, so what an earlier row left must be
    // cleared.
    Board = TMatrix{};
    ResetRulesToDefaults();
    BlueName = QStringLiteral("Anna");
    RedName = QStringLiteral("Bertil");
    // Turn and game are both set to true, so that a loader resetting either to false shows up in
    // the comparison.
    RedToMove = true;
    GameActive = true;
    Winner = 2;
    started.lblPlayer->setText(QStringLiteral("Bertil"));
    paints.reset();
    paints.watch(board->findChildren<TGradientControl*>());
}

void TestReadMatrix::cleanup()
{
    // The board goes with its window, so its pointer is cleared too.
    window.reset();
    board = nullptr;
}

// Starts a shown window with `before` on its board and lets its first painting settle, so
// later paints come from the loader.
void TestReadMatrix::showWindow(const TMatrix& before)
{
    StartHooks hooks;
    hooks.created = [&](TmainFrm& started) {
        prepare(started);
        started.ReadMatrix(before);
    };
    // A failed check in a helper returns from that helper only. Hence the test here, and again in
    // every caller of showWindow.
    startShown(window, "Anna", "Bertil", {}, hooks);
    if (QTest::currentTestFailed())
        return;
    // Painting arrives through the event loop, so this waits until all 9 x 9 = 81 cells have
    // painted at least once. Events still queued are then handled before the count is reset; a
    // late first paint would otherwise be blamed on the loader.
    QTRY_COMPARE(paints.widgetsPainted(), 81);
    QCoreApplication::processEvents();
    paints.reset();
}

// Cells are named s, row, column, both counted from 1: s28 is row 2, column 8. The lists are
// compared in order, so they are written row by row.
void TestReadMatrix::loadRewritesBoardAndRepaintsOnlyChangedCells_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("repainted");

    const QString empty = QString::fromLatin1(EmptyBoardPicture);
    QTest::newRow("empty onto empty repaints nothing") << empty << empty << QStringList{};
    QTest::newRow("empty onto a game in progress")
        << "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "....R...."
           "...BB...."
        << empty << QStringList{"s85", "s94", "s95"};
    QTest::newRow("top row full onto empty")
        << empty
        << "BRBRBRBRB"
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
        << QStringList{"s11", "s12", "s13", "s14", "s15", "s16", "s17", "s18", "s19"};
    // Row and column differ here, so a loader that swapped them would paint s82 instead and fail.
    QTest::newRow("single piece at row 2, column 8 onto empty")
        << empty
        << "........."
           ".......B."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
        << QStringList{"s28"};
    // Three cells hold pieces but only row 5, column 5 differs. The red piece above it and the
    // blue one in the corner are the same before and after, so they must not repaint.
    QTest::newRow("blue turned red, the rest kept")
        << "........."
           "........."
           "........."
           "....R...."
           "....B...."
           "........."
           "........."
           "........."
           "........B"
        << "........."
           "........."
           "........."
           "....R...."
           "....R...."
           "........."
           "........."
           "........."
           "........B"
        << QStringList{"s55"};
    // The position at index 6 is on the board and index 5 replaces it: 18 cells are emptied and 18
    // filled, 36 in all, while columns 3 to 7 stay empty and unpainted.
    QTest::newRow("left columns onto right columns")
        << DrawBoard(ScenarioPositions[6]) << DrawBoard(ScenarioPositions[5])
        << QStringList{"s11", "s12", "s18", "s19", "s21", "s22", "s28", "s29", "s31", "s32",
                       "s38", "s39", "s41", "s42", "s48", "s49", "s51", "s52", "s58", "s59",
                       "s61", "s62", "s68", "s69", "s71", "s72", "s78", "s79", "s81", "s82",
                       "s88", "s89", "s91", "s92", "s98", "s99"};
    // All 32 border cells are emptied: 9 in the top row, 14 down the sides, 9 in the bottom row.
    QTest::newRow("empty onto the border")
        << DrawBoard(ScenarioPositions[0]) << empty
        << QStringList{"s11", "s12", "s13", "s14", "s15", "s16", "s17", "s18", "s19",
                       "s21", "s29", "s31", "s39", "s41", "s49", "s51", "s59", "s61", "s69",
                       "s71", "s79", "s81", "s89",
                       "s91", "s92", "s93", "s94", "s95", "s96", "s97", "s98", "s99"};
}

void TestReadMatrix::loadRewritesBoardAndRepaintsOnlyChangedCells()
{
    QFETCH(QString, before);
    QFETCH(QString, position);
    QFETCH(QStringList, repainted);

    showWindow(ParseBoard(before.toUtf8().constData()));
    if (QTest::currentTestFailed())
        return;
    // Taken after showWindow, since prepare sets these values while the window starts.
    const Untouched state = untouched(*window);

    const TMatrix loaded = ParseBoard(position.toUtf8().constData());
    window->ReadMatrix(loaded);
    // Each changed cell repaints before the loader returns; the others not at all.
    QCOMPARE(paints.painted(), repainted);
    // A repaint that was only queued would arrive now, so the same list must still hold.
    QCoreApplication::processEvents();
    QCOMPARE(paints.painted(), repainted);

    QCOMPARE(DrawBoard(Board), DrawBoard(loaded));
    QVERIFY_BOARD_MATCHES_CELLS(*board);
    const Untouched after = untouched(*window);
    // Compared one by one, so a failure names the value that changed.
    QCOMPARE(after.redToMove, state.redToMove);
    QCOMPARE(after.gameActive, state.gameActive);
    QCOMPARE(after.winner, state.winner);
    QCOMPARE(after.blueName, state.blueName);
    QCOMPARE(after.redName, state.redName);
    QCOMPARE(after.fillDown, state.fillDown);
    QCOMPARE(after.rowLength, state.rowLength);
    QCOMPARE(after.horizontal, state.horizontal);
    QCOMPARE(after.label, state.label);
}

void TestReadMatrix::loadingTwiceChangesNothingMore_data()
{
    QTest::addColumn<int>("scenario");
    for (int k = 0; k < ScenarioCount; ++k)
        QTest::newRow(qPrintable(QStringLiteral("scenario %1").arg(k))) << k;
}

void TestReadMatrix::loadingTwiceChangesNothingMore()
{
    QFETCH(int, scenario);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    window->ReadMatrix(ScenarioPositions[scenario]);
    // Without this, a first load that painted nothing would make the empty list below meaningless.
    QVERIFY(paints.widgetsPainted() > 0);
    const TMatrix once = Board;
    const QImage shownOnce = board->grab().toImage();
    // The reset follows the grab because grabbing renders the cells, which could count as paints.
    // For the same reason the second grab comes after the paints are compared.
    paints.reset();

    window->ReadMatrix(ScenarioPositions[scenario]);
    QCoreApplication::processEvents();
    QCOMPARE(paints.painted(), QStringList{});
    QCOMPARE(DrawBoard(Board), DrawBoard(once));
    QVERIFY(board->grab().toImage() == shownOnce);
    QVERIFY_BOARD_MATCHES_CELLS(*board);
}

void TestReadMatrix::loadingLeavesTheKeyboardCursorAlone_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("repainted");
    QTest::newRow("empty onto empty") << QString::fromLatin1(EmptyBoardPicture) << QStringList{};
    QTest::newRow("one piece onto empty")
        << "........."
           ".......B."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
        << QStringList{"s28"};
}

// The loader changes the position only: the keyboard cursor, shown off the centre, stays on
// its cell, and no cell beneath it is repainted for it.
void TestReadMatrix::loadingLeavesTheKeyboardCursorAlone()
{
    // From the centre, row 5, column 5, Up and Left bring the cursor to row 4, column 4. Moving it
    // repaints as well, so those events are handled and the count reset before the load.
    QFETCH(QString, position);
    QFETCH(QStringList, repainted);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    board->setFocus();
    UserInput::windowKey(board, Qt::Key_Up);
    UserInput::windowKey(board, Qt::Key_Left);
    QVERIFY(board->Keyboard->Shown());
    QCoreApplication::processEvents();
    paints.reset();

    window->ReadMatrix(ParseBoard(position.toUtf8().constData()));
    QCoreApplication::processEvents();
    QCOMPARE(paints.painted(), repainted);
    QCOMPARE(board->Keyboard->Row(), 4);
    QCOMPARE(board->Keyboard->Column(), 4);
    QVERIFY(board->Keyboard->Shown());
}

void TestReadMatrix::unknownCodeIsStoredAndKeepsTheCellsColour_data()
{
    // The stored code is compared as a whole number: 256 cut to eight bits would become 0 and
    // fail.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("previous"); // what the cell showed before
    QTest::newRow("3 over an empty cell") << 3 << int(Empty);
    QTest::newRow("3 over a blue cell") << 3 << int(BluePiece);
    QTest::newRow("-1 over a red cell") << -1 << int(RedPiece);
    QTest::newRow("256 over a blue cell") << 256 << int(BluePiece);
}

void TestReadMatrix::unknownCodeIsStoredAndKeepsTheCellsColour()
{
    QFETCH(int, code);
    QFETCH(int, previous);

    TMatrix before;
    before(4, 4) = previous;
    // The never shown window from init gives the colour that the previous piece has by itself.
    // showWindow then replaces that window and loads the same position, and the colour must agree
    // before the unknown code is tried.
    window->ReadMatrix(before);
    const TColor previousColour = cell(4, 4)->Color1();
    showWindow(before);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(cell(4, 4)->Color1(), previousColour);

    TMatrix position;
    position(4, 4) = code;
    // A known piece right after the unknown code shows that the loader goes on past it.
    position(4, 5) = BluePiece;
    window->ReadMatrix(position);

    QCOMPARE(Board(4, 4), code);
    QCOMPARE(DrawBoard(Board), DrawBoard(position));
    QCOMPARE(cell(4, 4)->Color1(), previousColour);
    QCOMPARE(cell(4, 5)->Color1(), clNavy);
    // Only s44 is ruled out, since its neighbour s45 changes from empty to blue.
    QVERIFY(!paints.painted().contains(QStringLiteral("s44")));
    QVERIFY_BOARD_MATCHES_CELLS(*board);
}

void TestReadMatrix::cellsAreFoundHiddenOrDisabled_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("window never shown") << "never shown";
    QTest::newRow("window shown, board hidden") << "board hidden";
    QTest::newRow("window hidden again") << "window hidden";
    QTest::newRow("board disabled") << "board disabled";
    QTest::newRow("cells disabled") << "cells disabled";
}

// No paints are compared, as a hidden cell receives no paint events; Board and the cells' colours
// are what must agree. Only "never shown" keeps the window from init.
void TestReadMatrix::cellsAreFoundHiddenOrDisabled()
{
    QFETCH(QString, state);
    if (state != QLatin1String("never shown"))
        showWindow();
    if (QTest::currentTestFailed())
        return;
    if (state == QLatin1String("board hidden"))
        board->hide();
    if (state == QLatin1String("window hidden"))
        window->hide();
    // Disabling the board disables its children with it, while the next case disables each cell
    // and leaves the board itself enabled.
    if (state == QLatin1String("board disabled"))
        board->setEnabled(false);
    if (state == QLatin1String("cells disabled"))
        for (TGradientControl* c : board->findChildren<TGradientControl*>())
            c->setEnabled(false);

    // Each position is loaded over the one before, so cells must be emptied as well as filled. The
    // empty matrix last must clear whatever the final scenario left.
    for (int k = 0; k < ScenarioCount; ++k) {
        window->ReadMatrix(ScenarioPositions[k]);
        QVERIFY_BOARD_MATCHES_CELLS(*board);
    }
    window->ReadMatrix(EmptyMatrix);
    QCOMPARE(Board, TMatrix{});
    QVERIFY_BOARD_MATCHES_CELLS(*board);
}

QTEST_MAIN(TestReadMatrix)
#include "tst_readmatrix.moc"
