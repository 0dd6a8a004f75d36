// tst_boardkeyboard.cpp: playing without a mouse: the board's keyboard cursor and the buttons' shortcuts.
#include "Beep.h"
#include "BoardKeyboard.h"
#include "BoardLayout.h"
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "SharedMainWindow.h"
#include "aboutWin.h"

using namespace MainWindowTesting;
using BoardLayout::cellRect;

namespace {

// Where the cursor's white dots lie in a cell: a frame two pixels wide, three pixels in
// from the cell's edges, every other pixel.
constexpr int MarkInset = 3;
constexpr int CellWidth = BoardLayout::cellSize.width();
constexpr int CellHeight = BoardLayout::cellSize.height();

bool isWhite(QRgb pixel)
{
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

// The cells in which some pixel is white: only the cursor's mark draws white on a cell.
QList<QPoint> cellsWithWhite(const QImage& board)
{
    QList<QPoint> found;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const QRect r = cellRect(row, column);
            bool white = false;
            for (int y = r.top(); y <= r.bottom() && !white; ++y)
                for (int x = r.left(); x <= r.right() && !white; ++x)
                    white = isWhite(board.pixel(x, y));
            if (white)
                found << QPoint(column, row);
        }
    }
    return found;
}

QString cursorAt(TmainFrm& window)
{
    return QStringLiteral("%1,%2").arg(window.playdesk->Keyboard->Row()).arg(window.playdesk->Keyboard->Column());
}


// Keys written as a short script: "L" left, "R" right, "U" up, "D" down, "H" Home, "E" End,
// " " Space, "\n" Return, "K" keypad Enter, digits as they are.
void pressKeys(TmainFrm& window, const char* script)
{
    for (const char* c = script; *c; ++c) {
        switch (*c) {
        case 'L': UserInput::windowKey(&window, Qt::Key_Left); break;
        case 'R': UserInput::windowKey(&window, Qt::Key_Right); break;
        case 'U': UserInput::windowKey(&window, Qt::Key_Up); break;
        case 'D': UserInput::windowKey(&window, Qt::Key_Down); break;
        case 'H': UserInput::windowKey(&window, Qt::Key_Home); break;
        case 'E': UserInput::windowKey(&window, Qt::Key_End); break;
        case ' ': UserInput::windowKey(&window, Qt::Key_Space); break;
        case '\n': UserInput::windowKey(&window, Qt::Key_Return); break;
        case 'K': UserInput::windowKey(&window, Qt::Key_Enter, Qt::KeypadModifier); break;
        default:
            QVERIFY2(*c >= '1' && *c <= '9', "unknown key in the script");
            UserInput::windowKey(&window, Qt::Key_0 + (*c - '0'));
        }
    }
}

// Offscreen, no window manager hands the activation back to the window once a dialog closes.
void backToTheWindow(TmainFrm& window)
{
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class TestBoardKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabShowsTheCursorAtOnceAndSpaceClaimsItsCell();
    void aNewGameShowsTheCursorOnlyWhenAKeyStartedIt_data();
    void aNewGameShowsTheCursorOnlyWhenAKeyStartedIt();
    void cursorMovesFromCellToCellAndStopsAtTheEdges_data();
    void cursorMovesFromCellToCellAndStopsAtTheEdges();
    void enterAndSpaceBeforeTheFirstMoveDoNothing();
    void aWholeGameByKeyboardFollowsTheMoveRules();
    void refusedClaimsBeepAsRefusedClicksDo_data();
    void refusedClaimsBeepAsRefusedClicksDo();
    void digitsWithGravityPlayTheLowestFreeCell();
    void digitsWithoutGravityOnlyMoveTheCursor();
    void mouseAndKeyboardTakeTurnsOnOneCursor();
    void cursorIsPlainlyVisibleOnEveryPiece_data();
    void cursorIsPlainlyVisibleOnEveryPiece();
    void cursorIsHiddenWhileTheBoardHasNoFocus();
    void newGameAndScenarioPutTheCursorOnTheCentre();
    void f1OpensTheAboutBoxWithoutAQuestion();
    void shortcutsDoNothingWhileTheButtonsAreHidden();

private:
    // A shown window, its board holding the keyboard focus through Tab.
    void startWithTheBoardFocused(std::function<void(ToptionsFrm*)> options = {});

    // The rows of a test function share a window; every test function starts its own.
    SharedMainWindow m_shown{SharedMainWindow::PerFunction};
    std::unique_ptr<TmainFrm>& m_window = m_shown.window;
};

void TestBoardKeyboard::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
    QCOMPARE(screenSize(), QSize(1920, 1080));
}

void TestBoardKeyboard::init()
{
    // Each test function starts from an unused cursor, as after the program starts. The rows
    // of one function share it: each row moves it with its own first key.
    m_shown.dropUnlessReusable();
}

void TestBoardKeyboard::cleanup()
{
    m_shown.finish();
}

void TestBoardKeyboard::startWithTheBoardFocused(std::function<void(ToptionsFrm*)> options)
{
    m_shown.start(QStringLiteral("Anna"), QStringLiteral("Bertil"), std::move(options));
    if (QTest::currentTestFailed())
        return;
    UserInput::windowKey(m_window.get(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->playdesk));
}

// The window's buttons stay out of the Tab chain: Tab reaches only the board. Focus that a key
// brought is shown at once, so Space has a cell the player can see.
void TestBoardKeyboard::tabShowsTheCursorAtOnceAndSpaceClaimsItsCell()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(cellsWithWhite(m_window->playdesk->grab().toImage()).isEmpty());
    UserInput::windowKey(m_window.get(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    UserInput::windowKey(m_window.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    QCOMPARE(cellsWithWhite(m_window->playdesk->grab().toImage()), QList<QPoint>{QPoint(5, 5)});

    pressKeys(*m_window, " ");
    QCOMPARE(Board(5, 5), BluePiece);
    QCOMPARE(m_window->lblPlayer->text(), QString("Bertil"));
}

void TestBoardKeyboard::aNewGameShowsTheCursorOnlyWhenAKeyStartedIt_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+N") << true;
    QTest::newRow("a click on \"Nytt spel\"") << false;
}

// A new game puts the focus on the board. Started with Ctrl+N the cursor shows there at once
// and Space plays; started with the mouse the board looks as it always did and Space waits
// for the cursor to be seen.
void TestBoardKeyboard::aNewGameShowsTheCursorOnlyWhenAKeyStartedIt()
{
    QFETCH(bool, byKey);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    {
        ModalDriver driver;
        expectQuestion(driver, "Nytt spel", Answer::Yes);
        expectNewGame(driver, m_window.get(), "", "");
        if (byKey)
            UserInput::windowKey(m_window.get(), Qt::Key_N, Qt::ControlModifier);
        else
            UserInput::click(m_window->btnNewGame);
        QTRY_COMPARE(driver.answered(), 4);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    }
    backToTheWindow(*m_window);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    const QList<QPoint> shown = cellsWithWhite(m_window->playdesk->grab().toImage());
    QCOMPARE(shown, byKey ? QList<QPoint>{QPoint(5, 5)} : QList<QPoint>{});

    const int beeps = BeepCount();
    pressKeys(*m_window, " ");
    QCOMPARE(Board(5, 5), byKey ? BluePiece : Empty);
    QCOMPARE(BeepCount(), beeps);
}

void TestBoardKeyboard::cursorMovesFromCellToCellAndStopsAtTheEdges_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cursor");
    QTest::newRow("one step each way from the centre") << "U" << "4,5";
    QTest::newRow("down and right") << "DR" << "6,6";
    QTest::newRow("left stops at the first column") << "LLLLLLL" << "5,1";
    QTest::newRow("right stops at the last column") << "RRRRRRR" << "5,9";
    QTest::newRow("up stops at the top row") << "UUUUUUU" << "1,5";
    QTest::newRow("down stops at the bottom row") << "DDDDDDD" << "9,5";
    QTest::newRow("Home goes to the row's first cell") << "DDH" << "7,1";
    QTest::newRow("End goes to the row's last cell") << "UEU" << "3,9";
    QTest::newRow("into the bottom-left corner and out") << "DDDDHDR" << "9,2";
}

void TestBoardKeyboard::cursorMovesFromCellToCellAndStopsAtTheEdges()
{
    QFETCH(QString, keys);
    QFETCH(QString, cursor);
    startWithTheBoardFocused();
    if (QTest::currentTestFailed())
        return;
    const TMatrix board = Board;
    pressKeys(*m_window, keys.toLatin1().constData());

    QCOMPARE(cursorAt(*m_window), cursor);
    const QStringList at = cursor.split(',');
    const QPoint expected(at[1].toInt(), at[0].toInt());
    QCOMPARE(cellsWithWhite(m_window->playdesk->grab().toImage()), QList<QPoint>{expected});
    QCOMPARE(Board, board); // moving claims nothing
}

// A player who clicked the board and then presses Enter or Space must not claim a cell
// they never saw the cursor on.
void TestBoardKeyboard::enterAndSpaceBeforeTheFirstMoveDoNothing()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    UserInput::click(cell(*m_window, 9, 9));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    const GameSnapshot before = GameSnapshot::take(*m_window);
    const int beeps = BeepCount();
    pressKeys(*m_window, " \nK");
    QCOMPARE_SNAPSHOTS(GameSnapshot::take(*m_window), before);
    QCOMPARE(BeepCount(), beeps);
}

void TestBoardKeyboard::aWholeGameByKeyboardFollowsTheMoveRules()
{
    startWithTheBoardFocused();
    if (QTest::currentTestFailed())
        return;
    pressKeys(*m_window, "DDDDH "); // blue on 9,1
    QCOMPARE(m_window->lblPlayer->text(), QString("Bertil"));
    pressKeys(*m_window, "U\n");    // red on 8,1
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
    pressKeys(*m_window, "DR U DR U DRK"); // blue's fourth on the bottom row wins with keypad Enter
    QCOMPARE(Board, ParseBoard("........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "RRR......"
                               "BBBB....."));
    QVERIFY_BOARD_MATCHES_CELLS(*m_window->playdesk);
    QCOMPARE(m_window->lblPlayer->text(), QString("Vinnare: Anna (blå)"));
    QVERIFY(!GameActive);

    // After the win a claim changes nothing and rings nothing, as a click would.
    const GameSnapshot won = GameSnapshot::take(*m_window);
    const int beeps = BeepCount();
    pressKeys(*m_window, "R U ");
    QCOMPARE(GameSnapshot::take(*m_window).game, won.game);
    QCOMPARE(BeepCount(), beeps);
}

void TestBoardKeyboard::refusedClaimsBeepAsRefusedClicksDo_data()
{
    QTest::addColumn<bool>("gravity");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a taken cell") << false << " " << 1;
    QTest::newRow("a taken cell twice, with Enter") << false << "\n\n" << 2;
    QTest::newRow("with gravity, a cell with nothing underneath") << true << "UU " << 1;
}

// The first claim is made on the centre (or with gravity on the bottom row); every claim
// after it is refused with one beep and changes nothing.
void TestBoardKeyboard::refusedClaimsBeepAsRefusedClicksDo()
{
    QFETCH(bool, gravity);
    QFETCH(QString, keys);
    QFETCH(int, beeps);
    startWithTheBoardFocused(gravity ? std::function<void(ToptionsFrm*)>(turnGravityOn) : nullptr);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(FillDown, gravity);
    pressKeys(*m_window, gravity ? "DDDD " : "U D ");
    QCOMPARE(Board(gravity ? 9 : 5, 5), gravity ? BluePiece : RedPiece);

    const GameSnapshot before = GameSnapshot::take(*m_window);
    const int beepsBefore = BeepCount();
    pressKeys(*m_window, keys.toLatin1().constData());
    QCOMPARE(BeepCount() - beepsBefore, beeps);
    QCOMPARE(GameSnapshot::take(*m_window).game, before.game);
}

// Column 1 is filled from the bottom, blue and red in turn; the tenth press finds it full.
void TestBoardKeyboard::digitsWithGravityPlayTheLowestFreeCell()
{
    startWithTheBoardFocused(turnGravityOn);
    if (QTest::currentTestFailed())
        return;
    pressKeys(*m_window, "3");
    QCOMPARE(cursorAt(*m_window), QString("9,3"));
    pressKeys(*m_window, "3");
    QCOMPARE(cursorAt(*m_window), QString("8,3"));
    const int beeps = BeepCount();
    pressKeys(*m_window, "111111111");
    QCOMPARE(Board, ParseBoard("B........"
                               "R........"
                               "B........"
                               "R........"
                               "B........"
                               "R........"
                               "B........"
                               "R.R......"
                               "B.B......"));
    QCOMPARE(BeepCount(), beeps);
    const GameSnapshot full = GameSnapshot::take(*m_window);
    pressKeys(*m_window, "1");
    QCOMPARE(BeepCount(), beeps + 1);
    QCOMPARE(GameSnapshot::take(*m_window).game, full.game);
    QVERIFY_BOARD_MATCHES_CELLS(*m_window->playdesk);
}

void TestBoardKeyboard::digitsWithoutGravityOnlyMoveTheCursor()
{
    startWithTheBoardFocused();
    if (QTest::currentTestFailed())
        return;
    pressKeys(*m_window, "U7");
    QCOMPARE(cursorAt(*m_window), QString("4,7"));
    pressKeys(*m_window, "1");
    QCOMPARE(cursorAt(*m_window), QString("4,1"));
    QCOMPARE(Board, TMatrix{});
    pressKeys(*m_window, " ");
    QCOMPARE(Board(4, 1), BluePiece);
}

void TestBoardKeyboard::mouseAndKeyboardTakeTurnsOnOneCursor()
{
    startWithTheBoardFocused();
    if (QTest::currentTestFailed())
        return;
    pressKeys(*m_window, "L"); // the cursor is in use
    UserInput::click(cell(*m_window, 7, 3));
    QCOMPARE(Board(7, 3), BluePiece);
    QCOMPARE(cursorAt(*m_window), QString("7,3"));
    QCOMPARE(cellsWithWhite(m_window->playdesk->grab().toImage()), QList<QPoint>{QPoint(3, 7)});
    pressKeys(*m_window, "R ");
    QCOMPARE(Board(7, 4), RedPiece);
    UserInput::click(cell(*m_window, 2, 2));
    pressKeys(*m_window, "D ");
    QCOMPARE(Board, ParseBoard("........."
                               ".B......."
                               ".R......."
                               "........."
                               "........."
                               "........."
                               "..BR....."
                               "........."
                               "........."));
}

void TestBoardKeyboard::cursorIsPlainlyVisibleOnEveryPiece_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QRgb>("piece");
    QTest::newRow("an empty cell, black") << int(Empty) << qRgb(0, 0, 0);
    QTest::newRow("a blue piece, navy") << int(BluePiece) << qRgb(0, 0, 128);
    QTest::newRow("a red piece, maroon") << int(RedPiece) << qRgb(128, 0, 0);
}

// The dots lie on the cell's top line, in its own colour, and near its bottom, at the
// gradient's dark end; between the dots the cell shows through.
void TestBoardKeyboard::cursorIsPlainlyVisibleOnEveryPiece()
{
    QFETCH(int, code);
    QFETCH(QRgb, piece);
    startWithTheBoardFocused();
    if (QTest::currentTestFailed())
        return;
    TMatrix position;
    position(4, 6) = code;
    m_window->ReadMatrix(position);
    pressKeys(*m_window, "UR");
    QCOMPARE(cursorAt(*m_window), QString("4,6"));

    const QRect r = cellRect(4, 6);
    const QImage board = m_window->playdesk->grab().toImage();
    const QImage bare = cell(*m_window, 4, 6)->grab().toImage();
    QCOMPARE(bare.pixel(CellWidth / 2, 0), piece);
    int dots = 0;
    for (int x = MarkInset; x < CellWidth - MarkInset; ++x) {
        for (int y : {MarkInset, MarkInset + 1, CellHeight - 1 - MarkInset, CellHeight - 2 - MarkInset}) {
            const QRgb seen = board.pixel(r.left() + x, r.top() + y);
            if ((x + y) % 2 == 0) {
                QVERIFY2(isWhite(seen), qPrintable(QString("no dot at %1, %2").arg(x).arg(y)));
                ++dots;
            } else {
                QCOMPARE(seen, bare.pixel(x, y));
            }
        }
    }
    QCOMPARE(dots, 2 * (CellWidth - 2 * MarkInset));
    // Outside the mark the cell is drawn as ever.
    QCOMPARE(board.pixel(r.left() + 1, r.top() + 1), bare.pixel(1, 1));
    QCOMPARE(board.pixel(r.left() + CellWidth / 2, r.top() + CellHeight / 2), bare.pixel(CellWidth / 2, CellHeight / 2));
}

void TestBoardKeyboard::cursorIsHiddenWhileTheBoardHasNoFocus()
{
    startWithTheBoardFocused();
    if (QTest::currentTestFailed())
        return;
    pressKeys(*m_window, "D");
    QCOMPARE(cellsWithWhite(m_window->playdesk->grab().toImage()), QList<QPoint>{QPoint(5, 6)});

    // While the about box is up the board has lost the focus; the mark comes back after.
    bool markShownBehindTheBox = true;
    ModalDriver driver;
    driver.expect<TaboutFrm>([&](TaboutFrm*) {
        markShownBehindTheBox = !cellsWithWhite(m_window->playdesk->grab().toImage()).isEmpty();
        UserInput::key(Qt::Key_Return);
    });
    UserInput::windowKey(m_window.get(), Qt::Key_F1);
    QTRY_VERIFY(driver.answered() == 1);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(!markShownBehindTheBox);
    backToTheWindow(*m_window);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    QCOMPARE(cellsWithWhite(m_window->playdesk->grab().toImage()), QList<QPoint>{QPoint(5, 6)});

    m_window->playdesk->clearFocus();
    QVERIFY(cellsWithWhite(m_window->playdesk->grab().toImage()).isEmpty());
}

void TestBoardKeyboard::newGameAndScenarioPutTheCursorOnTheCentre()
{
    startWithTheBoardFocused();
    if (QTest::currentTestFailed())
        return;
    pressKeys(*m_window, "UUL");
    {
        ModalDriver driver;
        expectQuestion(driver, "Alternativ", Answer::Yes); // the scenario's question
        UserInput::windowKey(m_window.get(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
        QCOMPARE(driver.answered(), 1);
    }
    QCOMPARE(cursorAt(*m_window), QString("5,5"));
    QVERIFY(Board != TMatrix{});
    backToTheWindow(*m_window);

    pressKeys(*m_window, "DDR");
    {
        ModalDriver driver;
        expectQuestion(driver, "Nytt spel", Answer::Yes);
        expectNewGame(driver, m_window.get(), "", "");
        UserInput::windowKey(m_window.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
        QCOMPARE(driver.answered(), 4);
    }
    QCOMPARE(cursorAt(*m_window), QString("5,5"));
    QCOMPARE(Board, TMatrix{});
    // The new game leaves the focus on the board, and the cursor in use shows there.
    backToTheWindow(*m_window);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    QCOMPARE(cellsWithWhite(m_window->playdesk->grab().toImage()), QList<QPoint>{QPoint(5, 5)});
}

// F1 runs "Om..."'s click: the about box, no question, and the game stays as it was. (The
// shortcuts that ask, declined: tst_newgame's declinedQuestionChangesNothing.)
void TestBoardKeyboard::f1OpensTheAboutBoxWithoutAQuestion()
{
    m_shown.start();
    if (QTest::currentTestFailed())
        return;
    UserInput::click(cell(*m_window, 9, 1));
    const GameSnapshot before = GameSnapshot::take(*m_window);

    ModalDriver driver;
    driver.expect<TaboutFrm>([](TaboutFrm*) { UserInput::key(Qt::Key_Return); }, "Om Pelvar");
    UserInput::windowKey(m_window.get(), Qt::Key_F1);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(driver.answered(), 1);
    QCOMPARE_SNAPSHOTS(GameSnapshot::take(*m_window), before);
    QVERIFY(m_window->btnExit->isVisible());
    QVERIFY(!m_window->CloseTimer->isActive());
}

// After a win Ctrl+Q quits at once; during the fade-out no other shortcut opens anything.
void TestBoardKeyboard::shortcutsDoNothingWhileTheButtonsAreHidden()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    playBlueWin(*m_window);
    QVERIFY(!GameActive);
    ModalDriver driver(1000);
    UserInput::windowKey(m_window.get(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(m_window->CloseTimer->isActive());
    QVERIFY(!m_window->btnNewGame->isVisible());
    for (int key : {(Qt::CTRL | Qt::Key_N).toCombined(), (Qt::CTRL | Qt::Key_O).toCombined(), (Qt::CTRL | Qt::Key_R).toCombined(), int(Qt::Key_F1)}) {
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        UserInput::windowKey(m_window.get(), combination);
    }
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(driver.answered(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(m_window->CloseTimer->isActive() || !m_window->isVisible());
}

QTEST_MAIN(TestBoardKeyboard)
#include "tst_boardkeyboard.moc"
