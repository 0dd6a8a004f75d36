// tst_screens.cpp: the game on the screen the run is configured with: it starts, places the board, takes moves and paints cells exactly.
#include "BoardLayout.h"
#include "Color.h"
#include "FlatButton.h"
#include "GameState.h"
#include "GradientControl.h"
#include "MainWindowTesting.h"
#include "ModalDriver.h"
#include "PieceGradient.h"
#include "OffscreenOpacity.h"
#include "frame.h"
#include "mainWin.h"
#include "optionsWin.h"
#include "pibWin.h"
#include "pqbWin.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace BoardLayout;
using namespace MainWindowTesting;
using UserInput::click;
using UserInput::key;
using UserInput::type;

namespace {

// Stays at its defaults, with given false, when the run names no configuration file or the file
// can't be opened; initTestCase then skips the comparison with the real screen.
struct ScreenConfiguration {
    bool given = false;
    QRect geometry;
    qreal ratio = 1;
};

// The screen the platform was told to make, read from the same file.
ScreenConfiguration configuredScreen()
{
    ScreenConfiguration screen;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString option = QStringLiteral("configfile=");
    const qsizetype at = platform.indexOf(option);
    if (at < 0)
        return screen;
    // The path runs from just after "configfile=" to the next colon, or to the end of the string
    // when none follows: "offscreen:configfile=a.json:x" gives "a.json".
    QString path = platform.mid(at + option.size());
    path = path.left(path.indexOf(QLatin1Char(':')) < 0 ? path.size() : path.indexOf(QLatin1Char(':')));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return screen;
    // Broken JSON or an empty screen list yields an empty object here, not an error. As given is
    // set all the same, the geometry becomes 0 by 0 and initTestCase fails instead of quietly
    // skipping its check.
    const QJsonObject first = QJsonDocument::fromJson(file.readAll()).object().value("screens").toArray().at(0).toObject();
    screen.given = true;
    screen.geometry = QRect(first.value("x").toInt(), first.value("y").toInt(), first.value("width").toInt(),
                            first.value("height").toInt());
    // A screen entry without a dpr counts as ratio 1.
    screen.ratio = first.value("dpr").toDouble(1);
    return screen;
}

} // namespace

// Each test opens its own window with startGame, and cleanup destroys it. Checks inside a helper
// end only that helper, so callers ask QTest::currentTestFailed() before they go on.
class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void gameStartsAndPlacesTheBoardAsChosen();
    void movesCanBePlayed();
    void cellsArePaintedExactlyAtTheScreensScale();

private:
    void startGame();
    void newGameByButton();
    void clickButton(TFlatButton* button);
    void verifyPlacement();
    // A free cell that lies wholly on the screen and under no button.
    bool playableCell(int& row, int& column) const;
    void play(int row, int column);

    // Set once in initTestCase and read by the tests as the size the window must fill.
    QRect m_screen;
    std::unique_ptr<TmainFrm> m_window;
};

void TestScreens::initTestCase()
{
    // Windows close between tests and during dialogs; without this, the last one to close could
    // end the application before the remaining tests.
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    m_screen = screen->geometry();
    const ScreenConfiguration configured = configuredScreen();
    if (configured.given) {
        QCOMPARE(m_screen, configured.geometry);
        QCOMPARE(screen->devicePixelRatio(), configured.ratio);
    }
    qInfo("screen %dx%d at device pixel ratio %g", m_screen.width(), m_screen.height(), screen->devicePixelRatio());
}

void TestScreens::cleanup()
{
    // Runs after a failed test too, so no window is left over for the next one.
    m_window.reset();
}

void TestScreens::startGame()
{
    startShown(m_window, QStringLiteral("Anna"), QStringLiteral("Bo"));
    if (QTest::currentTestFailed())
        return;
    // The window has to fill the screen exactly, which lets later checks use the window's
    // rectangle as the visible area.
    QCOMPARE(m_window->geometry(), m_screen);
}

void TestScreens::clickButton(TFlatButton* button)
{
    // On a narrow screen the leftmost buttons hang off the left edge: click what shows.
    const QRect shown = button->geometry() & m_window->rect();
    // A button at left -30 and 80 wide shows columns 0 to 49, so the click lands at column 24. One
    // that is wholly outside the window fails with its name.
    QVERIFY2(!shown.isEmpty(), qPrintable(button->objectName()));
    UserInput::click(m_window.get(), shown.center());
}

void TestScreens::newGameByButton()
{
    // The expected dialogs are queued in the order they open, before the click that opens them.
    // The question about a new game comes first, and only while a game is active; Return then
    // accepts both name prompts and the options as they stand.
    ModalDriver driver;
    if (GameActive)
        driver.expect<TpqbFrm>([](TpqbFrm* dialog) { click(dialog->btnYes); }, "Nytt spel");
    driver.expect<TpibFrm>([](TpibFrm*) { key(Qt::Key_Return); });
    driver.expect<TpibFrm>([](TpibFrm*) { key(Qt::Key_Return); });
    driver.expect<ToptionsFrm>([](ToptionsFrm*) { key(Qt::Key_Return); });
    clickButton(m_window->btnNewGame);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
}

void TestScreens::verifyPlacement()
{
    const QPoint at = m_window->playdesk->pos();
    // A range of positions for the board's top left corner, not the area the board covers.
    const QRect range = placeRange(m_screen.size());
    QVERIFY2(range.contains(at), qPrintable(QStringLiteral("board at left %1, top %2").arg(at.x()).arg(at.y())));
    // Wholly on the screen where it fits; where it does not, its top left corner still is.
    const QRect board = m_window->playdesk->geometry();
    if (frameSize.width() <= m_screen.width() && frameSize.height() <= m_screen.height())
        QVERIFY(m_window->rect().contains(board));
    QVERIFY(m_window->rect().contains(board.topLeft()));
}

void TestScreens::gameStartsAndPlacesTheBoardAsChosen()
{
    startGame();
    if (QTest::currentTestFailed())
        return;
    QSet<QPoint> places;
    // The first pass checks the game from startGame and later passes the games begun by the
    // button, twelve placements in all. The game started at the end of the last pass is not
    // checked.
    for (int game = 0; game < 12; ++game) {
        verifyPlacement();
        if (QTest::currentTestFailed())
            return;
        // A set keeps equal positions once, so its size is the number of different places seen.
        places << m_window->playdesk->pos();
        newGameByButton();
        if (QTest::currentTestFailed())
            return;
    }
    // With room to move, twelve games do not all put the board in one place.
    const QRect range = placeRange(m_screen.size());
    // One possible position makes a range 1 wide and 1 high, so only a larger side leaves a
    // choice.
    const bool room = range.width() > 1 || range.height() > 1;
    if (room)
        QVERIFY2(places.size() > 1, "the board never moved");
    else
        QCOMPARE(places.size(), 1);
}

// Searches from the bottom row up, left to right within a row. The arguments are written only when
// a cell is found.
bool TestScreens::playableCell(int& row, int& column) const
{
    for (int r = 9; r >= 1; --r) {
        for (int c = 1; c <= 9; ++c) {
            // The cell's rectangle is relative to the board; adding the board's position makes it
            // comparable with the window and the buttons.
            const QRect inWindow = cellRect(r, c).translated(m_window->playdesk->pos());
            if (Board(r, c) != 0 || !m_window->rect().contains(inWindow))
                continue;
            bool covered = false;
            for (TFlatButton* button : m_window->findChildren<TFlatButton*>())
                covered = covered || button->geometry().intersects(inWindow);
            if (!covered) {
                row = r;
                column = c;
                return true;
            }
        }
    }
    return false;
}

void TestScreens::play(int row, int column)
{
    ClickCell(*m_window->playdesk, row, column);
}

void TestScreens::movesCanBePlayed()
{
    startGame();
    if (QTest::currentTestFailed())
        return;
    int row = 0;
    int column = 0;
    QVERIFY2(playableCell(row, column), "no cell lies wholly on the screen");
    play(row, column);
    QCOMPARE(Board(row, column), 1);
    QCOMPARE(cell(*m_window, row, column)->Color1(), clNavy);
    QVERIFY(RedToMove);
    QCOMPARE(m_window->lblPlayer->text(), QStringLiteral("Bo"));

    // The cell just claimed is no longer 0 on the board, so the search returns another one.
    QVERIFY(playableCell(row, column));
    play(row, column);
    QCOMPARE(Board(row, column), 2);
    QVERIFY(!RedToMove);
    QCOMPARE(m_window->lblPlayer->text(), QStringLiteral("Anna"));
}

// At a device pixel ratio of 2 every logical row of a cell covers two device rows, and both
// carry that row's exact colour; the grid lines are two device pixels of white.
void TestScreens::cellsArePaintedExactlyAtTheScreensScale()
{
    startGame();
    if (QTest::currentTestFailed())
        return;
    int blueRow = 0;
    int blueColumn = 0;
    QVERIFY(playableCell(blueRow, blueColumn));
    play(blueRow, blueColumn);
    int redRow = 0;
    int redColumn = 0;
    QVERIFY(playableCell(redRow, redColumn));
    play(redRow, redColumn);
    QCOMPARE(Board(blueRow, blueColumn), 1);
    QCOMPARE(Board(redRow, redColumn), 2);

    // RGB32 makes every pixel opaque, so it can be compared directly with qRgb values.
    const QImage shown = m_window->playdesk->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = m_window->devicePixelRatio();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    const int scale = qRound(ratio);
    // Only whole ratios pass: 1.5 would round to 2 and fail here, before the scale is used to find
    // pixels.
    QCOMPARE(qreal(scale), ratio);
    QCOMPARE(shown.size(), frameSize * scale);

    struct Expected {
        int row;
        int column;
        int code;
    };
    // Row 1 unless blue's move is there, then row 2. The loop first checks that the cell really is
    // empty.
    const int emptyRow = blueRow == 1 ? 2 : 1;
    for (const Expected& cell : {Expected{blueRow, blueColumn, 1}, Expected{redRow, redColumn, 2},
                                 Expected{emptyRow, 5, 0}}) {
        QCOMPARE(Board(cell.row, cell.column), cell.code);
        const QRect device(cellRect(cell.row, cell.column).topLeft() * scale, cellSize * scale);
        for (int y = 0; y < device.height(); ++y) {
            // At scale 2, device rows 0 and 1 both read PieceRows[0], and rows 2 and 3 read
            // PieceRows[1]. An empty cell is black throughout.
            const int v = cell.code == 0 ? 0 : PieceRows[y / scale];
            const QRgb expected = cell.code == 2 ? qRgb(v, 0, 0) : qRgb(0, 0, v);
            for (int x = 0; x < device.width(); ++x) {
                const QRgb got = shown.pixel(device.left() + x, device.top() + y);
                // Compared by hand so that a failure names the cell, the pixel and both colours.
                if (got != expected)
                    QFAIL(qPrintable(QStringLiteral("cell %1,%2 device pixel (%3, %4) is #%5, expected #%6")
                                         .arg(cell.row)
                                         .arg(cell.column)
                                         .arg(x)
                                         .arg(y)
                                         .arg(got & 0xffffff, 6, 16, QLatin1Char('0'))
                                         .arg(expected & 0xffffff, 6, 16, QLatin1Char('0'))));
            }
        }
        // The white line on each side of the cell, a logical pixel wide.
        for (int y = 0; y < device.height(); ++y) {
            // QRect's right() is the last column inside the cell, so adding 1 gives the first
            // column of the line.
            for (int d = 1; d <= scale; ++d) {
                QCOMPARE(shown.pixel(device.left() - d, device.top() + y), qRgb(255, 255, 255));
                QCOMPARE(shown.pixel(device.right() + d, device.top() + y), qRgb(255, 255, 255));
            }
        }
    }
}

// The moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
