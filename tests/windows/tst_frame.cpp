// tst_frame.cpp: the board's layout and the move rules, driven by real clicks on a shown board.
#include "AsciiBoard.h"
#include "Beep.h"
#include "BoardCells.h"
#include "BoardLayout.h"
#include "Color.h"
#include "GameState.h"
#include "GradientControl.h"
#include "MainWindowTesting.h"
#include "Scenarios.h"
#include "SharedMainWindow.h"
#include "WinTest.h"
#include "frame.h"
#include "mainWin.h"

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Everything a click may change, to show that a click changed nothing.
struct Observed {
    TMatrix board;
    bool redToMove;
    bool gameActive;
    std::int32_t winner;
    QString label;
    // A running total, not the beeps of one click. The tests compare it with an earlier reading
    // plus the number of beeps they expect.
    int beeps;
    QImage pixels;
};

} // namespace

using BoardLayout::cellCentre;
using BoardLayout::cellName;
using MainWindowTesting::SharedMainWindow;

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyCellHasItsPlaceNameAndSettings_data();
    void everyCellHasItsPlaceNameAndSettings();
    void cellFieldsAreTheNamedCells();
    void clickLandsOnTheCellUnderThePointer_data();
    void clickLandsOnTheCellUnderThePointer();
    void emptyBoardShowsWhiteGridOnBlack();
    void placedPieceShowsAsAGradientIntoBlack();

    void firstMoveIsBlueThenTurnsAlternate_data();
    void firstMoveIsBlueThenTurnsAlternate();
    void takenCellBeepsAndKeepsTheTurn_data();
    void takenCellBeepsAndKeepsTheTurn();
    void gravityDecidesFromTheBoardBelow_data();
    void gravityDecidesFromTheBoardBelow();
    void freeCellIsJudgedByItsColourOnly();
    void winningMoveNamesTheWinnerAndEndsTheGame_data();
    void winningMoveNamesTheWinnerAndEndsTheGame();
    void redWinsAfterOptionsChangeEvenIfBlueMovedLast();
    void eachDirectionSettingDecidesItsOwnRuns_data();
    void eachDirectionSettingDecidesItsOwnRuns();
    void fullBoardWithoutWinnerBeepsOnEveryClickAndStaysActive();
    void aClickScansTheBoardForAWinOnceAtMost_data();
    void aClickScansTheBoardForAWinOnceAtMost();
    void namesAreShownVerbatim();
    void sendersThatAreNoBoardCellAreIgnored();
    void boardPlaysWithoutAMainWindow();

private:
    // A game just started on `picture`: blue to move, default rules, names Anna and Bertil.
    void startGame(const char* picture);
    void clickAt(QPoint boardPoint);
    void clickCell(int row, int column) { clickAt(cellCentre(row, column)); }
    Observed observe();
    void verifyUnchanged(const Observed& before);
    TGradientControl* cell(int row, int column);

    SharedMainWindow shown{SharedMainWindow::PerTest};
    // A reference into shown, so it must be declared after it: members are initialised in the
    // order of their declaration. Resetting it destroys the shared window itself, as
    // boardPlaysWithoutAMainWindow does.
    std::unique_ptr<TmainFrm>& window = shown.window;
    // Borrowed from the window, not owned. init() fetches it for each test and cleanup() clears
    // it, so that a pointer into an old window is not carried over.
    TFrame1* board = nullptr;
};

// All rows share one window; each starts a new game on it.
void TestFrame::init()
{
    shown.start();
    if (QTest::currentTestFailed())
        return;
    board = window->playdesk;
    startGame(EmptyBoardPicture);
}

void TestFrame::cleanup()
{
    shown.finish();
    board = nullptr;
}

void TestFrame::startGame(const char* picture)
{
    // Rules, names, turn and game state are all overwritten here, so a test that wants other
    // values has to set them after this call. Winner is left as it was, and tests that check it
    // for a change set it to 0 themselves.
    ResetRulesToDefaults();
    BlueName = QStringLiteral("Anna");
    RedName = QStringLiteral("Bertil");
    window->ReadMatrix(ParseBoard(picture));
    window->lblPlayer->setText(BlueName);
    RedToMove = false;
    GameActive = true;
}

void TestFrame::clickAt(QPoint boardPoint)
{
    // Through the window, so the toolkit picks the widget under the pointer.
    UserInput::click(board, boardPoint);
    // Tests that click through this method get the board and its cells compared after each click.
    // A failure here returns from this method alone; the calling test runs on but is marked as
    // failed.
    QVERIFY_BOARD_MATCHES_CELLS(*board);
}

Observed TestFrame::observe()
{
    // The values fill Observed by position, so their order must follow the struct. The picture is
    // painted anew by grab(), which lets it show a changed cell even if the window has not
    // repainted yet.
    return {Board, RedToMove, GameActive, Winner, window->lblPlayer->text(), BeepCount(),
            board->grab().toImage()};
}

void TestFrame::verifyUnchanged(const Observed& before)
{
    const Observed now = observe();
    // Boards are compared as drawn text, so a failure prints the two positions. The pictures come
    // last and with QVERIFY: they catch what the other values miss, such as a cell painted
    // differently, but a failure there has little to print.
    QCOMPARE(DrawBoard(now.board), DrawBoard(before.board));
    QCOMPARE(now.redToMove, before.redToMove);
    QCOMPARE(now.gameActive, before.gameActive);
    QCOMPARE(now.winner, before.winner);
    QCOMPARE(now.label, before.label);
    QCOMPARE(now.beeps, before.beeps);
    QVERIFY(now.pixels == before.pixels);
}

TGradientControl* TestFrame::cell(int row, int column)
{
    return CellByName(*board, row, column);
}

void TestFrame::everyCellHasItsPlaceNameAndSettings_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    for (int row = 1; row <= 9; ++row)
        for (int column = 1; column <= 9; ++column)
            QTest::newRow(qPrintable(cellName(row, column))) << row << column;
}

// Each cell sits where the layout says, is found at the loader's point, and a click on it
// plays exactly its own row and column, read from its name.
void TestFrame::everyCellHasItsPlaceNameAndSettings()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QCOMPARE(board->size(), BoardLayout::frameSize);

    TGradientControl* const c = cell(row, column);
    QVERIFY(c);
    QCOMPARE(c->geometry(), BoardLayout::cellRect(row, column));
    // Color1 is the end of the gradient that tells a piece: black for a free cell, navy for blue
    // and maroon for red. The click at the end of this test turns it from black to navy.
    QCOMPARE(c->Color1(), clBlack);
    QCOMPARE(c->Color2(), clBlack);
    QCOMPARE(c->GradientDirection(), gdVertical);
    QCOMPARE(c->BorderWidth(), 0);
    QCOMPARE(c->BorderColor(), clBlack);
    QCOMPARE(c->FontColor(), clBlack);
    QCOMPARE(c->FontSize(), 0);
    QVERIFY(c->FontName().isEmpty());
    QVERIFY(c->Caption().isEmpty());
    QVERIFY2(!c->testAttribute(Qt::WA_SetCursor), "the board's pointer must show over the cells");

    QCOMPARE(board->childAt(BoardLayout::probe(row, column)), c);

    clickCell(row, column);
    // Starts as an empty board and gets the single expected piece. Comparing whole boards shows
    // that the click filled its own cell and no second one, which a look at one cell would not.
    TMatrix expected;
    expected(row, column) = BluePiece;
    QCOMPARE(DrawBoard(Board), DrawBoard(expected));
    QCOMPARE(c->Color1(), clNavy);
}

void TestFrame::cellFieldsAreTheNamedCells()
{
    // The pairs s19 and s91, and s28 and s82, would expose row and column being swapped; s11, s55
    // and s99 could not. The count of 81 is 9 times 9 and rules out cells that are missing or
    // added.
    QCOMPARE(board->s11, cell(1, 1));
    QCOMPARE(board->s19, cell(1, 9));
    QCOMPARE(board->s28, cell(2, 8));
    QCOMPARE(board->s55, cell(5, 5));
    QCOMPARE(board->s82, cell(8, 2));
    QCOMPARE(board->s91, cell(9, 1));
    QCOMPARE(board->s99, cell(9, 9));
    QCOMPARE(board->findChildren<TGradientControl*>().size(), 81);
}

void TestFrame::clickLandsOnTheCellUnderThePointer_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("cellHit"); // empty: the frame itself

    // The points follow from cells of 61 by 57 pixels with one-pixel lines between them, so
    // columns repeat every 62 pixels and rows every 58. The line before column 9 is at x 8 * 62 =
    // 496 and the line before row 9 at y 8 * 58 = 464. The first cell covers x 1 to 61 and y 1 to
    // 57, and the closing lines are at x 558 and y 522.
    QTest::newRow("top-left corner of the margin") << QPoint(0, 0) << QString();
    QTest::newRow("left margin") << QPoint(0, 300) << QString();
    QTest::newRow("top margin") << QPoint(300, 0) << QString();
    QTest::newRow("right margin") << QPoint(558, 30) << QString();
    QTest::newRow("bottom margin") << QPoint(30, 522) << QString();
    QTest::newRow("bottom-right corner") << QPoint(558, 522) << QString();
    QTest::newRow("line between columns 1 and 2") << QPoint(62, 30) << QString();
    QTest::newRow("line between columns 8 and 9") << QPoint(496, 500) << QString();
    QTest::newRow("line between rows 4 and 5") << QPoint(100, 232) << QString();
    QTest::newRow("line between rows 8 and 9") << QPoint(300, 464) << QString();
    QTest::newRow("crossing of two lines") << QPoint(310, 290) << QString();
    QTest::newRow("first pixel of s11") << QPoint(1, 1) << "s11";
    QTest::newRow("last pixel of s11") << QPoint(61, 57) << "s11";
    QTest::newRow("first pixel of s22") << QPoint(63, 59) << "s22";
    QTest::newRow("right edge of s45 beside the line") << QPoint(309, 200) << "s45";
    QTest::newRow("left edge of s46 beside the line") << QPoint(311, 200) << "s46";
    QTest::newRow("last pixel of s99") << QPoint(557, 521) << "s99";
}

void TestFrame::clickLandsOnTheCellUnderThePointer()
{
    QFETCH(QPoint, point);
    QFETCH(QString, cellHit);

    const Observed before = observe();
    clickAt(point);
    // No cell is expected here, so the point must lie on the frame's own white, and the click must
    // leave the whole game as it was, without even a beep.
    if (cellHit.isEmpty()) {
        QCOMPARE(board->grab().toImage().pixelColor(point), QColor(Qt::white));
        verifyUnchanged(before);
        return;
    }
    // The name carries the position as two digits after its first letter: s45 gives row 4 and
    // column 5. Both count from 1, as the board does.
    const int row = cellHit[1].digitValue();
    const int column = cellHit[2].digitValue();
    QCOMPARE(Board(row, column), BluePiece);
    QCOMPARE(int(std::count(Board.cells.begin(), Board.cells.end(), BluePiece)), 1);
    QCOMPARE(BeepCount(), before.beeps);
}

// The frame's white shows as one-pixel lines between the cells and around them.
void TestFrame::emptyBoardShowsWhiteGridOnBlack()
{
    const QImage image = board->grab().toImage();
    QCOMPARE(image.size(), BoardLayout::frameSize);
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int row = 0;
            int column = 0;
            // cellAt fails for a point on a line, and that is all that is used here; row and
            // column are needed just to make the call. Wrong pixels are counted and checked once
            // at the end, so a failure tells how much of the picture differs.
            const bool line = !BoardLayout::cellAt({x, y}, row, column);
            if (image.pixelColor(x, y) != QColor(line ? Qt::white : Qt::black))
                ++wrong;
        }
    }
    QCOMPARE(wrong, 0);
}

// A piece is its colour at the cell's top row, darkening row by row almost to black.
void TestFrame::placedPieceShowsAsAGradientIntoBlack()
{
    clickCell(5, 5);
    clickCell(5, 6);
    const QImage image = board->grab().toImage();
    const int top = BoardLayout::cellRect(5, 5).top();
    const int blueX = BoardLayout::cellRect(5, 5).left() + 17;
    const int redX = BoardLayout::cellRect(5, 6).left() + 40;
    // The values match 128 * (57 - k) / 57, rounded, at k rows below the top of a cell 57 rows
    // high: 125.8 gives 126 at k = 1, 65.1 gives 65 at k = 28 and 2.2 gives 2 at k = 56. The last
    // row is therefore not quite black. The gradient runs downwards, so the x chosen inside the
    // cell makes no difference.
    QCOMPARE(image.pixelColor(blueX, top), QColor(0, 0, 128));
    QCOMPARE(image.pixelColor(blueX, top + 1), QColor(0, 0, 126));
    QCOMPARE(image.pixelColor(blueX, top + 28), QColor(0, 0, 65));
    QCOMPARE(image.pixelColor(blueX, top + 56), QColor(0, 0, 2));
    QCOMPARE(image.pixelColor(redX, top), QColor(128, 0, 0));
    QCOMPARE(image.pixelColor(redX, top + 56), QColor(2, 0, 0));
    QCOMPARE(image.pixelColor(BoardLayout::cellRect(5, 6).left() - 1, top + 10), QColor(Qt::white));
}

void TestFrame::firstMoveIsBlueThenTurnsAlternate_data()
{
    QTest::addColumn<int>("scenario"); // -1: a new game on an empty board
    QTest::newRow("new game") << -1;
    for (int k = 0; k < ScenarioCount; ++k)
        QTest::newRow(qPrintable(QStringLiteral("scenario %1").arg(k))) << k;
}

void TestFrame::firstMoveIsBlueThenTurnsAlternate()
{
    QFETCH(int, scenario);
    if (scenario >= 0) {
        window->ReadMatrix(ScenarioPositions[scenario]);
        RedToMove = false;
        GameActive = true;
    }
    const TMatrix start = Board;
    // Both cells must be free in the starting position, or the clicks would be refused with a beep
    // and the test would fail for the wrong reason. They may float, since gravity is off in the
    // default rules.
    QCOMPARE(start(5, 4), Empty);
    QCOMPARE(start(5, 3), Empty);
    const int beeps = BeepCount();

    clickCell(5, 4);
    QCOMPARE(cell(5, 4)->Color1(), clNavy);
    QCOMPARE(Board(5, 4), BluePiece);
    QVERIFY(RedToMove);
    QCOMPARE(window->lblPlayer->text(), QStringLiteral("Bertil"));

    clickCell(5, 3);
    QCOMPARE(cell(5, 3)->Color1(), clMaroon);
    QCOMPARE(Board(5, 3), RedPiece);
    QVERIFY(!RedToMove);
    QCOMPARE(window->lblPlayer->text(), QStringLiteral("Anna"));

    // Built from the starting position, so the comparison also shows that two moves left the
    // loaded pieces of a scenario where they were.
    TMatrix expected = start;
    expected(5, 4) = BluePiece;
    expected(5, 3) = RedPiece;
    QCOMPARE(DrawBoard(Board), DrawBoard(expected));
    QCOMPARE(BeepCount(), beeps);
    QVERIFY(GameActive);
}

void TestFrame::takenCellBeepsAndKeepsTheTurn_data()
{
    QTest::addColumn<bool>("redToMove");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // Blue played (5,5) and red (6,5), for red's turn blue also (4,5); a loaded piece sits at (1,1).
    QTest::newRow("blue on its own piece") << false << 5 << 5;
    QTest::newRow("blue on a red piece") << false << 6 << 5;
    QTest::newRow("red on its own piece") << true << 6 << 5;
    QTest::newRow("red on a blue piece") << true << 4 << 5;
    QTest::newRow("blue on a loaded piece") << false << 1 << 1;
    QTest::newRow("red on a loaded piece") << true << 1 << 1;
}

void TestFrame::takenCellBeepsAndKeepsTheTurn()
{
    QFETCH(bool, redToMove);
    QFETCH(int, row);
    QFETCH(int, column);

    startGame("R........"
              "........."
              "........."
              "........."
              "........."
              "........."
              "........."
              "........."
              ".........");
    clickCell(5, 5);
    clickCell(6, 5);
    // Two moves bring the turn back to blue; a third one at (4,5) passes it to red. The check
    // after it makes sure that the refused click is really tried by the player the row names.
    if (redToMove)
        clickCell(4, 5);
    QCOMPARE(RedToMove, redToMove);

    const Observed before = observe();
    clickCell(row, column);
    QCOMPARE(BeepCount(), before.beeps + 1);
    // One beep is the single change allowed. Adding it to the earlier reading lets verifyUnchanged
    // check the rest, including the turn, the label and the pixels.
    Observed expected = before;
    expected.beeps += 1;
    verifyUnchanged(expected);
}

void TestFrame::gravityDecidesFromTheBoardBelow_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("fillDown");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("accepted");

    const QString floating = QStringLiteral("........."
                                            "........."
                                            "........."
                                            "....R...."
                                            "........."
                                            "........."
                                            "........."
                                            "........."
                                            "B........");
    // A picture has nine characters for each row, top row first, with no separators. With gravity
    // on, a free cell is accepted in row 9 or when the cell directly below it is filled: (3,5)
    // rests on the R at (4,5), while (7,1) is refused because (8,1) is empty, even though (9,1)
    // holds a piece.
    QTest::newRow("off: top row above nothing") << floating << false << 1 << 9 << true;
    QTest::newRow("off: beside a floating piece") << floating << false << 4 << 6 << true;
    QTest::newRow("on: bottom row") << floating << true << 9 << 5 << true;
    QTest::newRow("on: bottom-right corner") << floating << true << 9 << 9 << true;
    QTest::newRow("on: above a bottom piece") << floating << true << 8 << 1 << true;
    QTest::newRow("on: above a floating loaded piece") << floating << true << 3 << 5 << true;
    QTest::newRow("on: beside a floating piece") << floating << true << 4 << 6 << false;
    QTest::newRow("on: two above a piece") << floating << true << 7 << 1 << false;
    QTest::newRow("on: top row above nothing") << floating << true << 1 << 5 << false;
    QTest::newRow("on: above the diagonal scenario's centre") << DrawBoard(ScenarioPositions[1]) << true
                                                               << 4 << 5 << true;
    QTest::newRow("on: below the diagonal scenario's centre") << DrawBoard(ScenarioPositions[1]) << true
                                                               << 6 << 5 << false;
}

void TestFrame::gravityDecidesFromTheBoardBelow()
{
    QFETCH(QString, picture);
    QFETCH(bool, fillDown);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, accepted);

    startGame(picture.toUtf8().constData());
    // Set after startGame, which puts the rules back to their defaults and would undo it.
    FillDown = fillDown;
    const Observed before = observe();
    clickCell(row, column);

    if (!accepted) {
        Observed expected = before;
        expected.beeps += 1;
        verifyUnchanged(expected);
        return;
    }
    TMatrix expectedBoard = before.board;
    expectedBoard(row, column) = BluePiece;
    QCOMPARE(DrawBoard(Board), DrawBoard(expectedBoard));
    QCOMPARE(BeepCount(), before.beeps);
    QVERIFY(RedToMove);
}

// The cell's colour says whether it is free; Board says what supports it. A stray code 3
// in Board leaves its cell black, so the cell can still be taken, and with gravity on it
// supports the cell above.
void TestFrame::freeCellIsJudgedByItsColourOnly()
{
    startGame("........."
              "........."
              "........."
              "........."
              "........."
              "........."
              "........."
              "........."
              "....3....");
    FillDown = true;
    QCOMPARE(cell(9, 5)->Color1(), clBlack);
    const int beeps = BeepCount();

    // The 3 at (9,5) is not Empty, so it holds up the piece at (8,5). Red can then take (9,5)
    // itself, as the bottom row needs no support and the cell is still black; the move replaces
    // the 3 with RedPiece.
    clickCell(8, 5);
    QCOMPARE(Board(8, 5), BluePiece);
    clickCell(9, 5);
    QCOMPARE(Board(9, 5), RedPiece);
    QCOMPARE(cell(9, 5)->Color1(), clMaroon);
    QCOMPARE(BeepCount(), beeps);
    QVERIFY(!RedToMove);
}

void TestFrame::winningMoveNamesTheWinnerAndEndsTheGame_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("rowLength");
    QTest::addColumn<bool>("redToMove");
    QTest::addColumn<QString>("blueName");
    QTest::addColumn<QString>("redName");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("winner");

    // Filling (9,3) turns BB.BB into a run of five with a row length of 4, so a run longer than
    // needed wins as well. The expected winner is 1 for blue and 2 for red.
    QTest::newRow("blue joins two runs of two in a row")
        << "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "RRR......"
           "BB.BB...."
        << 4 << false << "Anna" << "Bertil" << 9 << 3 << QStringLiteral("Vinnare: Anna (blå)") << 1;
    // Red's pieces in column 5 stand at rows 5, 7 and 8, so the move at row 6 makes exactly four,
    // rows 5 to 8. Blue's three in column 9 fall one short.
    QTest::newRow("red joins one and two in a column")
        << "........."
           "........."
           "........."
           "........."
           "....R...."
           "........."
           "....R...B"
           "....R...B"
           ".BB.B...B"
        << 4 << true << "Anna" << "Bertil" << 6 << 5 << QStringLiteral("Vinnare: Bertil (röd)") << 2;
    // The joined run of seven passes the five required, while red's two rows of four must not
    // count. A scan that ignored RowLength and looked for four would name red.
    QTest::newRow("blue joins three and three into seven, run of five")
        << "........."
           "........."
           "........."
           "........."
           "RRRR....."
           "........."
           "........."
           "RRRR....."
           "BBB.BBB.."
        << 5 << false << "Anna" << "Bertil" << 9 << 4 << QStringLiteral("Vinnare: Anna (blå)") << 1;
    // The rising diagonal holds red at (1,9), (2,8), (3,7), (5,5) and (6,4). The move at (4,6)
    // closes the gap and gives exactly six, the required length.
    QTest::newRow("red joins a rising diagonal, run of six")
        << "........R"
           ".......R."
           "......R.."
           "........."
           "....R...."
           "...RB...."
           "...BB...."
           "..BBB...."
           ".BBBB...."
        << 6 << true << "Anna" << "Bertil" << 4 << 6 << QStringLiteral("Vinnare: Bertil (röd)") << 2;
    // An empty name still leaves the spaces on both sides of it, hence two spaces after the colon
    // in the expected label.
    QTest::newRow("blue without a name")
        << "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "RRR......"
           "BBB......"
        << 4 << false << "" << "Bertil" << 9 << 4 << QStringLiteral("Vinnare:  (blå)") << 1;
    QTest::newRow("red without a name")
        << "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "RRR......"
           "BBB.....B"
        << 4 << true << "Anna" << "" << 8 << 4 << QStringLiteral("Vinnare:  (röd)") << 2;
}

void TestFrame::winningMoveNamesTheWinnerAndEndsTheGame()
{
    QFETCH(QString, picture);
    QFETCH(int, rowLength);
    QFETCH(bool, redToMove);
    QFETCH(QString, blueName);
    QFETCH(QString, redName);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, label);
    QFETCH(int, winner);

    startGame(picture.toUtf8().constData());
    RowLength = rowLength;
    RedToMove = redToMove;
    BlueName = blueName;
    RedName = redName;
    // startGame does not clear the winner, so the value of an earlier row could match the expected
    // one without this move having set it.
    Winner = 0;
    const int beeps = BeepCount();

    clickCell(row, column);
    QCOMPARE(window->lblPlayer->text(), label);
    QCOMPARE(Winner, winner);
    QVERIFY(!GameActive);
    // The winning move does not pass the turn on: RedToMove still points to the side that won.
    QCOMPARE(RedToMove, redToMove);
    QCOMPARE(cell(row, column)->Color1(), redToMove ? clMaroon : clNavy);
    QCOMPARE(BeepCount(), beeps);

    // After the win the board ignores free and taken cells alike, without a sound.
    const Observed finished = observe();
    clickCell(1, 1);
    clickCell(row, column);
    clickCell(9, 9);
    verifyUnchanged(finished);
}

// A direction switched on in mid-game counts the run that red made while it was off,
// although blue made the move that finds it.
void TestFrame::redWinsAfterOptionsChangeEvenIfBlueMovedLast()
{
    startGame("........."
              "........."
              "........."
              "........."
              "........."
              "........."
              "........."
              "B.B.B...."
              "RRR.B....");
    RedToMove = true;
    WinHorizontal = false;
    clickCell(9, 4);
    QVERIFY(GameActive);
    QCOMPARE(window->lblPlayer->text(), QStringLiteral("Anna"));

    // Red's move at (9,4) has already completed columns 1 to 4 of row 9, unseen while the
    // direction was off. Blue's piece at (1,9) touches nothing, so the win can come just from that
    // old run, and the winner must be read from the run's colour and not from the player who
    // moved.
    WinHorizontal = true;
    clickCell(1, 9);
    QVERIFY(!GameActive);
    QCOMPARE(Winner, 2);
    QCOMPARE(window->lblPlayer->text(), QStringLiteral("Vinnare: Bertil (röd)"));
    QVERIFY(!RedToMove);
    QCOMPARE(Board(1, 9), BluePiece);
}

enum Direction { Horizontal, Vertical, DiagonalPlus, DiagonalMinus };

// Blue's move at (row, column) completes a run of four in one direction only. The live
// settings decide: that direction alone on wins, every direction but that one gives no win.
void TestFrame::eachDirectionSettingDecidesItsOwnRuns_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("onlyThisOne"); // else all the others on and this one off
    QTest::addColumn<bool>("wins");

    // Each picture serves two rows of the table. The diagonals differ in slope: (+) rises through
    // (9,1), (8,2), (7,3) to the move at (6,4), and (-) falls through (6,1), (7,2), (8,3) to the
    // move at (9,4).
    const struct {
        const char* name;
        Direction direction;
        const char* picture;
        int row;
        int column;
    } runs[] = {
        {"Horisontellt", Horizontal,
         "........."
         "........."
         "........."
         "........."
         "........."
         "........."
         "........."
         "RRR......"
         "BBB......", 9, 4},
        {"Vertikalt", Vertical,
         "........."
         "........."
         "........."
         "........."
         "........."
         "........."
         "B.R......"
         "B.R......"
         "B.R......", 6, 1},
        {"Diagonalt (+)", DiagonalPlus,
         "........."
         "........."
         "........."
         "........."
         "........."
         "........."
         "..B......"
         ".B......."
         "B...RRR..", 6, 4},
        {"Diagonalt (-)", DiagonalMinus,
         "........."
         "........."
         "........."
         "........."
         "........."
         "B........"
         ".B......."
         "..B......"
         "....RRR..", 9, 4},
    };
    for (const auto& run : runs) {
        QTest::addRow("%s alone on: win", run.name)
            << QString(run.picture) << run.row << run.column << int(run.direction) << true << true;
        QTest::addRow("%s alone off: no win", run.name)
            << QString(run.picture) << run.row << run.column << int(run.direction) << false << false;
    }
}

void TestFrame::eachDirectionSettingDecidesItsOwnRuns()
{
    QFETCH(QString, picture);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, direction);
    QFETCH(bool, onlyThisOne);
    QFETCH(bool, wins);

    startGame(picture.toUtf8().constData());
    // Comparing two truth values covers both modes in one line. For Horizontal with onlyThisOne
    // true, this gives true == true and switches it on, while the other three give false == true
    // and stay off. With onlyThisOne false the results turn round: Horizontal goes off and the
    // others on.
    WinHorizontal = (direction == Horizontal) == onlyThisOne;
    WinVertical = (direction == Vertical) == onlyThisOne;
    WinDiagonalPlus = (direction == DiagonalPlus) == onlyThisOne;
    WinDiagonalMinus = (direction == DiagonalMinus) == onlyThisOne;

    clickCell(row, column);
    QCOMPARE(Board(row, column), BluePiece);
    QCOMPARE(!GameActive, wins);
    // Without a win the turn passes to red, so the label shows Bertil; after a win it names blue.
    QCOMPARE(window->lblPlayer->text(), wins ? QStringLiteral("Vinnare: Anna (blå)") : QStringLiteral("Bertil"));
}

void TestFrame::fullBoardWithoutWinnerBeepsOnEveryClickAndStaysActive()
{
    // Columns alternate in pairs: no line holds three of one colour.
    startGame("BBRRBBRRB"
              "RRBBRRBBR"
              "BBRRBBRRB"
              "RRBBRRBBR"
              "BBRRBBRRB"
              "RRBBRRBBR"
              "BBRRBBRRB"
              "RRBBRRBBR"
              "BBRRBBRRB");
    Winner = 0;
    // Taken before the first click and compared after the last: 81 clicks on taken cells must add
    // 81 beeps and change nothing else. GameActive is part of the comparison, so a full board must
    // not end the game.
    Observed expected = observe();
    for (int row = 1; row <= 9; ++row)
        for (int column = 1; column <= 9; ++column)
            clickCell(row, column);
    expected.beeps += 81;
    verifyUnchanged(expected);
}

// A name that looks like markup is shown as typed: the label is as wide as the raw text.
void TestFrame::aClickScansTheBoardForAWinOnceAtMost_data()
{
    QTest::addColumn<bool>("fillDown");
    QTest::addColumn<bool>("gameActive");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("scans");
    QTest::newRow("a move that does not win") << false << true << 1 << 9 << 1;
    QTest::newRow("the winning move") << false << true << 9 << 4 << 1;
    QTest::newRow("a taken cell") << false << true << 9 << 1 << 0;
    QTest::newRow("gravity: nothing underneath") << true << true << 1 << 9 << 0;
    QTest::newRow("the game over") << false << false << 9 << 4 << 0;
}

// The win test is a whole-board scan: an accepted move makes one, the winning move included,
// and a refused or ignored click none.
void TestFrame::aClickScansTheBoardForAWinOnceAtMost()
{
    QFETCH(bool, fillDown);
    QFETCH(bool, gameActive);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, scans);
    startGame("........."
              "........."
              "........."
              "........."
              "........."
              "........."
              "........."
              "RRR......"
              "BBB......");
    FillDown = fillDown;
    GameActive = gameActive;
    // The old content is kept because one row clicks a cell that already holds a blue piece.
    // Comparing with Empty would report a move there; comparing with the old value does not.
    const std::int32_t was = Board(row, column);
    const std::uint64_t before = WinTestScans();
    clickCell(row, column);
    // The scan counter runs on from test to test, so the difference over this one click is what
    // counts. The next check ties the two together: one scan when the cell changed and none when
    // it did not.
    QCOMPARE(WinTestScans() - before, std::uint64_t(scans));
    QCOMPARE(Board(row, column) != was, scans == 1); // the move was made
}

void TestFrame::namesAreShownVerbatim()
{
    // init() has already started the game, so changing the name here is enough: blue's move at
    // (9,1) then puts the new name on the label.
    RedName = QStringLiteral("<b>B</b>");
    clickCell(9, 1);
    QLabel* const label = window->lblPlayer;
    QCOMPARE(label->text(), RedName);
    // Measured with the tags as ordinary characters. Read as markup, the label would show a single
    // B and be much narrower than this, which text() alone would not reveal.
    const int rawWidth = label->fontMetrics().horizontalAdvance(RedName);
    QVERIFY2(label->width() >= rawWidth,
             qPrintable(QStringLiteral("label %1 px wide, text %2 px").arg(label->width()).arg(rawWidth)));
}

void TestFrame::sendersThatAreNoBoardCellAreIgnored()
{
    QObject stranger;
    // Each extra control breaks one part of a cell's name: no name, a digit too many, a row below
    // 1, a column that is no digit, or another first letter. They are children of the board but
    // live on the stack; Qt takes a child off its parent's list when it is destroyed, so the board
    // does not delete them again.
    TGradientControl unnamed(board);
    TGradientControl nameTooLong(board);
    nameTooLong.setObjectName(QStringLiteral("s555"));
    TGradientControl rowZero(board);
    rowZero.setObjectName(QStringLiteral("s05"));
    TGradientControl letterColumn(board);
    letterColumn.setObjectName(QStringLiteral("s5x"));
    TGradientControl otherPrefix(board);
    otherPrefix.setObjectName(QStringLiteral("t55"));

    // Read after the extra controls are made, so that they count as part of the starting picture
    // and cannot cause a difference.
    const Observed before = observe();
    QObject* const senders[] = {nullptr, &stranger, board, window->lblPlayer, &unnamed,
                                &nameTooLong, &rowZero, &letterColumn, &otherPrefix};
    for (QObject* sender : senders)
        board->sClick(sender);
    verifyUnchanged(before);
}

void TestFrame::boardPlaysWithoutAMainWindow()
{
    // This destroys the window that board belongs to, so from here on the test uses lone and keeps
    // away from board and from the helpers that need the window, such as startGame and clickAt.
    window.reset();
    QCOMPARE(mainFrm, nullptr);

    TFrame1 lone;
    lone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lone));
    // The position, the turn and the game state are globals and outlive the window, so they are
    // set by hand to start a new game on an empty board.
    Board = TMatrix{};
    RedToMove = false;
    GameActive = true;
    ClickCell(lone, 3, 7);
    QCOMPARE(Board(3, 7), BluePiece);
    QVERIFY(RedToMove);
    QVERIFY_BOARD_MATCHES_CELLS(lone);
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
