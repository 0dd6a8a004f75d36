// tst_clearpieces.cpp: the clear-pieces look, measured on the grabbed board: every pixel of a
// shape or of the winning outline against the pixels around it (WCAG 2.1 contrast), the two
// pieces told apart by shape in greyscale and under simulated colour blindness, the keyboard
// cursor still drawn over them, and the board exactly as designed whenever the look is off.
#include "BoardGeometry.h"
#include "BoardKeyboard.h"
#include "ClearPieces.h"
#include "DesktopContrast.h"
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "PieceGradient.h"
#include "SharedMainWindow.h"
#include "SharedPositions.h"

#include <array>
#include <cmath>

using namespace MainWindowTesting;

namespace {

const QKeyCombination ToggleLook = Qt::CTRL | Qt::Key_T;

// Blue has won along the bottom row; red's three lie above.
const char* const BlueHasWon = "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "........."
                               "RRR......"
                               "BBBB.....";
void setRules(const TWinRules& rules)
{
    WinHorizontal = rules.horizontal;
    WinVertical = rules.vertical;
    WinDiagonalPlus = rules.diagonalPlus;
    WinDiagonalMinus = rules.diagonalMinus;
    RowLength = rules.rowLength;
}

// The sRGB channel made linear, as WCAG 2.1 defines relative luminance.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encoded(double linearValue)
{
    const double c = std::clamp(linearValue, 0.0, 1.0);
    const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(s * 255));
}

double luminance(QRgb pixel)
{
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a pixel looks to another eye: a 3 x 3 matrix on linear RGB.
using Vision = std::array<double, 9>;

// Greyscale: the relative luminance on all three channels.
constexpr Vision Greyscale = {0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722};
// Dichromacy at full severity, from G. M. Machado, M. M. Oliveira and L. A. F. Fernandes, "A
// Physiologically-based Model for Simulation of Color Vision Deficiency", IEEE Transactions on
// Visualization and Computer Graphics 15(6), 2009, table of severity 1.0.
constexpr Vision Protanopia = {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216,
                               -0.003882, -0.048116, 1.051998};
constexpr Vision Deuteranopia = {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413,
                                 -0.011820, 0.042940, 0.968881};
constexpr Vision Tritanopia = {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602,
                               0.004733, 0.691367, 0.303900};

QRgb seenWith(const Vision& m, QRgb pixel)
{
    const double r = linear(qRed(pixel));
    const double g = linear(qGreen(pixel));
    const double b = linear(qBlue(pixel));
    return qRgb(encoded(m[0] * r + m[1] * g + m[2] * b), encoded(m[3] * r + m[4] * g + m[5] * b),
                encoded(m[6] * r + m[7] * g + m[8] * b));
}

QImage boardPicture(TmainFrm& window)
{
    return window.playdesk->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The cells whose top-left pixel carries the outline, row by row.
QStringList outlinedCells(TmainFrm& window)
{
    const QImage board = boardPicture(window);
    QStringList cells;
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column)
            if (board.pixel(CellRect(row, column).topLeft()) == TClearPieces::OutlineColour)
                cells << QStringLiteral("%1,%2").arg(row).arg(column);
    return cells;
}

// A cell as drawn, with the grid line around it.
QImage cellWithBorder(const QImage& board, int row, int column)
{
    return board.copy(CellRect(row, column).adjusted(-1, -1, 1, 1));
}

// The pixels where the look changed the cell: its shape, its outline.
QList<QPoint> changedPixels(const QImage& off, const QImage& on)
{
    QList<QPoint> changed;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (off.pixel(x, y) != on.pixel(x, y))
                changed << QPoint(x, y);
    return changed;
}

// The pixels of `cell` that stand out at 3 : 1 or more from the same pixel without the look,
// both as `vision` sees them: what of the shape that eye can make out.
QSet<std::pair<int, int>> visibleShape(const QImage& off, const QImage& on, const Vision& vision)
{
    QSet<std::pair<int, int>> shape;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (contrast(seenWith(vision, on.pixel(x, y)), seenWith(vision, off.pixel(x, y))) >= 3)
                shape.insert({x, y});
    return shape;
}

} // namespace

Q_DECLARE_METATYPE(Vision)
Q_DECLARE_METATYPE(TWinRules)

class TestClearPieces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPixelOfAShapeStandsOut_data();
    void everyPixelOfAShapeStandsOut();
    void thePiecesDifferInShapeToEveryEye_data();
    void thePiecesDifferInShapeToEveryEye();
    void theWinningRunAloneIsOutlined();
    void theOutlineStaysOnTheRunThatWon_data();
    void theOutlineStaysOnTheRunThatWon();
    void offIsTheBoardAsDesigned();
    void theShortcutSwitchesItAndSaysSo();
    void thePlayersOwnChoiceOutlastsTheDesktops_data();
    void thePlayersOwnChoiceOutlastsTheDesktops();

private:
    // Blue's win along the bottom row as a game shows it: `won` when blue's winning move has
    // been made through the rules, otherwise the same pieces with the game still running.
    void show(bool won);
    // `picture` loaded as a new position, blue to move.
    void load(const char* picture);

    SharedMainWindow m_shown{SharedMainWindow::PerTest};
    std::unique_ptr<TmainFrm>& m_window = m_shown.window;
};

void TestClearPieces::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
}

void TestClearPieces::init()
{
    m_shown.start();
    if (m_window)
        m_window->playdesk->ClearLook->SetOn(false);
}

void TestClearPieces::cleanup()
{
    m_shown.finish();
}

void TestClearPieces::load(const char* picture)
{
    m_window->ReadMatrix(ParseBoard(picture));
    m_window->playdesk->Restart();
    RedToMove = false;
    GameActive = true;
}

void TestClearPieces::show(bool won)
{
    if (!won) {
        load(BlueHasWon);
        return;
    }
    load(BlueWinsAtNineFour);
    UserInput::click(cell(*m_window, 9, 4));
    QVERIFY(!GameActive);
}

void TestClearPieces::everyPixelOfAShapeStandsOut_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("won");
    QTest::addColumn<bool>("cursor");
    QTest::newRow("blue") << 9 << 1 << false << false;
    QTest::newRow("red") << 8 << 1 << false << false;
    QTest::newRow("blue under the cursor") << 9 << 2 << false << true;
    QTest::newRow("red under the cursor") << 8 << 2 << false << true;
    QTest::newRow("blue in the winning run") << 9 << 3 << true << false;
    QTest::newRow("blue in the winning run under the cursor") << 9 << 4 << true << true;
    QTest::newRow("red beside the winning run") << 8 << 3 << true << false;
}

// Every pixel the look adds to a piece, from the gradient's top row to its bottom, stands at
// 3 : 1 or more against every neighbour the look left alone: the piece's own shades, the grid
// line, the cursor. The cursor is drawn as before, over the look.
void TestClearPieces::everyPixelOfAShapeStandsOut()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, won);
    QFETCH(bool, cursor);
    show(won);
    TBoardKeyboard& keyboard = *m_window->playdesk->Keyboard;
    if (cursor) {
        m_window->playdesk->setFocus();
        keyboard.Engage();
        keyboard.MoveTo(row, column);
    } else {
        m_window->playdesk->clearFocus(); // a cursor once shown stays with the board's focus
    }
    QCOMPARE(keyboard.Shown(), cursor);
    const QImage off = cellWithBorder(boardPicture(*m_window), row, column);
    UserInput::windowKey(m_window.get(), ToggleLook);
    QVERIFY(m_window->playdesk->ClearLook->On());
    const QImage on = cellWithBorder(boardPicture(*m_window), row, column);

    const QList<QPoint> changed = changedPixels(off, on);
    QVERIFY2(changed.size() > 150, qPrintable(QString::number(changed.size())));
    const QSet<QPoint> shape(changed.begin(), changed.end());
    int rowsCrossed = 0;
    for (int y = 0; y < on.height(); ++y)
        rowsCrossed += std::any_of(changed.begin(), changed.end(), [y](QPoint p) { return p.y() == y; });
    QVERIFY2(rowsCrossed >= 25, "the shape spans the gradient's middle rows");
    for (const QPoint& p : changed) {
        const QRgb colour = on.pixel(p);
        QVERIFY(colour == TClearPieces::ShapeColour || colour == TClearPieces::OutlineColour);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1), QPoint(1, 1),
                                  QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1)}) {
            const QPoint n = p + step;
            if (!on.rect().contains(n) || shape.contains(n))
                continue;
            QVERIFY2(contrast(colour, on.pixel(n)) >= 3.0,
                     qPrintable(QStringLiteral("(%1, %2) %3 beside %4: %5 : 1")
                                    .arg(p.x()).arg(p.y()).arg(colour, 8, 16).arg(on.pixel(n), 8, 16)
                                    .arg(contrast(colour, on.pixel(n)))));
        }
    }
    // The outline on the winning run only, clear of the cursor's frame.
    const bool outlined = on.pixel(1, 1) == TClearPieces::OutlineColour;
    QCOMPARE(outlined, won && row == 9);
    if (cursor) {
        // The cursor's white frame starts 3 pixels inside the cell, with or without the look.
        const QRect frame = QRect(QPoint(1, 1), CellRect(row, column).size()).adjusted(3, 3, -3, -3);
        int white = 0;
        for (int x = frame.left(); x <= frame.right(); ++x)
            white += on.pixel(x, frame.top()) == qRgb(255, 255, 255);
        QVERIFY2(white > 10, "the cursor is still drawn");
        for (int x = frame.left(); x <= frame.right(); ++x)
            QCOMPARE(on.pixel(x, frame.top()), off.pixel(x, frame.top()));
    }
}

void TestClearPieces::thePiecesDifferInShapeToEveryEye_data()
{
    QTest::addColumn<Vision>("vision");
    QTest::newRow("full colour") << Vision{1, 0, 0, 0, 1, 0, 0, 0, 1};
    QTest::newRow("greyscale") << Greyscale;
    QTest::newRow("protanopia") << Protanopia;
    QTest::newRow("deuteranopia") << Deuteranopia;
    QTest::newRow("tritanopia") << Tritanopia;
}

// As each eye sees the board, the part of a piece that stands out at 3 : 1 from the bare
// gradient is a large shape, and blue's shape is not red's. Without the look nothing stands
// out: the colours alone were the cue.
void TestClearPieces::thePiecesDifferInShapeToEveryEye()
{
    QFETCH(Vision, vision);
    show(false);
    const QImage offBoard = boardPicture(*m_window);
    UserInput::windowKey(m_window.get(), ToggleLook);
    const QImage onBoard = boardPicture(*m_window);
    const auto cellOf = [](const QImage& board, int row, int column) { return board.copy(CellRect(row, column)); };

    const auto blue = visibleShape(cellOf(offBoard, 9, 1), cellOf(onBoard, 9, 1), vision);
    const auto red = visibleShape(cellOf(offBoard, 8, 1), cellOf(onBoard, 8, 1), vision);
    QVERIFY2(blue.size() > 150 && red.size() > 150, qPrintable(QStringLiteral("%1, %2").arg(blue.size()).arg(red.size())));
    const auto onlyBlue = QSet(blue).subtract(red);
    const auto onlyRed = QSet(red).subtract(blue);
    QVERIFY2(onlyBlue.size() > blue.size() / 2 && onlyRed.size() > red.size() / 2,
             qPrintable(QStringLiteral("%1 of blue's and %2 of red's pixels are their own")
                            .arg(onlyBlue.size()).arg(onlyRed.size())));
    QVERIFY(visibleShape(cellOf(offBoard, 9, 1), cellOf(offBoard, 8, 1), vision).size() < 150);
}

// After a win the run's cells, and only they, carry the outline; taken back, it goes.
void TestClearPieces::theWinningRunAloneIsOutlined()
{
    UserInput::windowKey(m_window.get(), ToggleLook);
    playBlueWin(*m_window);
    QVERIFY(!GameActive);
    QCOMPARE(outlinedCells(*m_window), QStringList({"9,1", "9,2", "9,3", "9,4"}));
    QVERIFY_BOARD_MATCHES_CELLS(*m_window->playdesk); // a shape on every piece, none elsewhere
    UserInput::windowKey(m_window.get(), Qt::CTRL | Qt::Key_Z);
    QVERIFY(GameActive);
    QCOMPARE(outlinedCells(*m_window), QStringList());
    QVERIFY_BOARD_MATCHES_CELLS(*m_window->playdesk);
}

void TestClearPieces::theOutlineStaysOnTheRunThatWon_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<TWinRules>("atWin");
    QTest::addColumn<TWinRules>("after");
    QTest::addColumn<QStringList>("run");
    const TWinRules defaults;
    const QStringList bottomRow{"9,1", "9,2", "9,3", "9,4"};
    QTest::newRow("horizontal switched off in the options after the win")
        << QString(BlueWinsAtNineFour) << 9 << 4 << defaults << TWinRules{false, true, true, true, 4} << bottomRow;
    QTest::newRow("the run length raised to 5 after the win")
        << QString(BlueWinsAtNineFour) << 9 << 4 << defaults << TWinRules{true, true, true, true, 5} << bottomRow;
    QTest::newRow("vertical switched on beside the loser's column")
        << QString("........."
                   "........."
                   "........."
                   "........."
                   "........."
                   "........R"
                   "........R"
                   "........R"
                   "BBB.....R")
        << 9 << 4 << TWinRules{true, false, true, true, 4} << TWinRules{false, true, true, true, 4} << bottomRow;
    // A new game resets the rules first, while the old board still shows behind its prompts.
    QTest::newRow("a new game's default rules with the loser's row on the old board")
        << QString("RRRR....."
                   "........."
                   "........."
                   "........."
                   "........."
                   "........."
                   "..B......"
                   ".B......."
                   "B........")
        << 6 << 4 << TWinRules{false, false, true, true, 4} << defaults << QStringList{"6,4", "7,3", "8,2", "9,1"};
}

// The outline marks the run that won, as the rules stood at the winning move: changing the
// rules afterwards neither moves it nor puts it on the loser's pieces.
void TestClearPieces::theOutlineStaysOnTheRunThatWon()
{
    QFETCH(QString, before);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(TWinRules, atWin);
    QFETCH(TWinRules, after);
    QFETCH(QStringList, run);
    setRules(atWin);
    load(qPrintable(before));
    UserInput::windowKey(m_window.get(), ToggleLook);
    UserInput::click(cell(*m_window, row, column));
    QVERIFY(!GameActive);
    QCOMPARE(outlinedCells(*m_window), run);
    setRules(after);
    QCOMPARE(outlinedCells(*m_window), run);
}

// Switched on and off again, the board is the board that never had the look, pixel for pixel,
// and its pieces are the design's gradients.
void TestClearPieces::offIsTheBoardAsDesigned()
{
    show(true);
    const QImage never = boardPicture(*m_window);
    UserInput::windowKey(m_window.get(), ToggleLook);
    QVERIFY(boardPicture(*m_window) != never);
    UserInput::windowKey(m_window.get(), ToggleLook);
    QCOMPARE(boardPicture(*m_window), never);
    const QRect blue = CellRect(9, 1);
    const QRect red = CellRect(8, 1);
    for (int y = 0; y < blue.height(); ++y) {
        QCOMPARE(never.pixel(blue.left() + 30, blue.top() + y), qRgb(0, 0, PieceRows[y]));
        QCOMPARE(never.pixel(red.left() + 30, red.top() + y), qRgb(PieceRows[y], 0, 0));
    }
}

// Ctrl+T switches the look, and a screen reader hears which way.
void TestClearPieces::theShortcutSwitchesItAndSaysSo()
{
    TClearPieces& look = *m_window->playdesk->ClearLook;
    QVERIFY(!look.On());
    UserInput::windowKey(m_window.get(), ToggleLook);
    QVERIFY(look.On());
    QVERIFY(look.isVisible());
    QCOMPARE(announced(*m_window), QString("Tydliga pjäser på"));
    UserInput::windowKey(m_window.get(), ToggleLook);
    QVERIFY(!look.On());
    QCOMPARE(announced(*m_window), QString("Tydliga pjäser av"));
}

void TestClearPieces::thePlayersOwnChoiceOutlastsTheDesktops_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<QString>("steps"); // T Ctrl+T, H the desktop asks for high contrast, L it no longer does
    QTest::addColumn<bool>("on");
    QTest::newRow("Ctrl+T on, then the desktop's high contrast comes and goes") << false << "THL" << true;
    QTest::newRow("Ctrl+T off under high contrast, then the desktop asks again") << false << "HTH" << false;
    QTest::newRow("--clear-pieces, then the desktop's high contrast comes and goes") << true << "HL" << true;
    QTest::newRow("no choice of the player's own: on with the desktop's high contrast") << false << "LH" << true;
    QTest::newRow("no choice of the player's own: off again with the desktop") << false << "HL" << false;
}

// The desktop's setting switches the look only while the player has made no choice of their
// own in this run: after --clear-pieces or Ctrl+T, the look stays as the player set it.
void TestClearPieces::thePlayersOwnChoiceOutlastsTheDesktops()
{
    QFETCH(bool, commandLine);
    QFETCH(QString, steps);
    QFETCH(bool, on);
    TClearPieces& look = *m_window->playdesk->ClearLook;
    TDesktopContrast desktop;
    look.Start(desktop, commandLine);
    QCOMPARE(look.On(), commandLine);
    for (const QChar step : steps) {
        if (step == 'T')
            UserInput::windowKey(m_window.get(), ToggleLook);
        else
            emit desktop.HighContrastChanged(step == 'H');
    }
    QCOMPARE(look.On(), on);
}

QTEST_MAIN(TestClearPieces)
#include "tst_clearpieces.moc"
