// tst_gradientcontrol.cpp: the board cell's pixels, caption, repaints, colours and clicks.
#include "GradientControl.h"
#include "ApplicationPalette.h"
#include "ControlTesting.h"
#include "PieceGradient.h"
#include "TextInk.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include <functional>
#include <limits>

using GradientSetter = std::function<void(TGradientControl&)>;
// QVariant must know this type before the test table can store setters and QFETCH can read them
// back. The macro specializes a Qt template, so it has to stay at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(GradientSetter)

namespace {

// Converts between two byte orders: a TColor keeps red in its low byte, while QRgb keeps blue
// there and adds an opaque alpha. Maroon, 0x000080, becomes 0xFF800000. It suits plain RGB values;
// a system colour has to be looked up in the palette first, as border() does.
QRgb rgbOf(TColor c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot it is named after, which then runs once per row. The class has no fields, so
// a test cannot pass state to the next through it; what can leak is the application palette.
class TestGradientControl : public QObject {
    Q_OBJECT
private slots:
    void startsAsAWhiteToBlackHorizontalRamp();
    void gradientLines_data();
    void gradientLines();
    void border_data();
    void border();
    void captionSitsAtTwelveAndTheTruncatedMiddle_data();
    void captionSitsAtTwelveAndTheTruncatedMiddle();
    void captionFontComesFromFontNameAndFontSize();
    void anyFontSizePaints_data();
    void anyFontSizePaints();
    void setterRepaintsOnlyOnChange_data();
    void setterRepaintsOnlyOnChange();
    void gradientColoursAreHeldAsPlainRgb();
    void fontAndBorderColoursAreHeldAsGiven();
    void clicks();
    void doubleClickIsOneClickAndOneDoubleClick();
    void neverTakesFocusAndKeepsTheParentsPointer();
};

// Pins the property values of an untouched cell. Color1 is the end at the first row or column, so
// the default ramp runs from black at the left to white at the right. Later tests lean on these
// defaults, for instance when they set only Color2 to get a plain black face.
void TestGradientControl::startsAsAWhiteToBlackHorizontalRamp()
{
    TGradientControl cell;
    QCOMPARE(cell.Color1(), clBlack);
    QCOMPARE(cell.Color2(), clWhite);
    QCOMPARE(cell.GradientDirection(), gdHorizontal);
    QCOMPARE(cell.BorderWidth(), 0);
    QCOMPARE(cell.BorderColor(), clBlack);
    QCOMPARE(cell.FontColor(), clBlack);
    QCOMPARE(cell.FontSize(), 0);
    QVERIFY(cell.Caption().isEmpty());
    QVERIFY(cell.FontName().isEmpty());
    // The direction type must occupy a single byte; adding an underlying type or a wider value to
    // the enum would break this.
    QCOMPARE(sizeof(TGradientDirection), std::size_t{1});
}

// Each row gives two colours, a direction, a size and the expected colour of every line along the
// gradient. The list must be as long as that axis: the height when vertical, the width when
// horizontal.
void TestGradientControl::gradientLines_data()
{
    QTest::addColumn<TColor>("color1");
    QTest::addColumn<TColor>("color2");
    // The direction travels as an int, and gradientLines() casts it back to the enum.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QRgb>>("lines"); // one colour per row (vertical) or column

    // The three lists come from the one PieceRows sequence. Navy and maroon place it in the blue
    // or the red channel, and rising subtracts it from 128, the channel value of both colours.
    QList<QRgb> navy, maroon, rising;
    for (int v : PieceRows) {
        navy << qRgb(0, 0, v);
        maroon << qRgb(v, 0, 0);
        rising << qRgb(0, 0, 128 - v); // no step lands on a half, so the ramp mirrors exactly
    }
    QTest::newRow("navy board cell") << clNavy << clBlack << int(gdVertical) << QSize(61, 57) << navy;
    QTest::newRow("maroon board cell") << clMaroon << clBlack << int(gdVertical) << QSize(61, 57) << maroon;
    QTest::newRow("black to navy, vertical") << clBlack << clNavy << int(gdVertical) << QSize(61, 57) << rising;
    // The size is turned to 57 by 61 so that the gradient axis is still 57 long and the navy list
    // fits unchanged.
    QTest::newRow("navy, horizontal") << clNavy << clBlack << int(gdHorizontal) << QSize(57, 61) << navy;

    QList<QRgb> halves;
    // The step is 255 / 10 = 25.5, so every second column lands on a half and goes to the even
    // neighbour: 25.5 gives 26, 76.5 gives 76, 127.5 gives 128, 178.5 gives 178 and 229.5 gives
    // 230. The last column stops one step short of 255, because the range is divided by the number
    // of columns, not by the gaps between them.
    for (int v : {0, 26, 51, 76, 102, 128, 153, 178, 204, 230})
        halves << qRgb(v, 0, 0);
    // 17 - 3 * 17 / 6 is 8.5 only approximately: with a 64-bit mantissa the running sum
    // stays just above the half and rounds up to 9; in double it falls below and gives 8.
    QList<QRgb> seventeen;
    // The exact values are 17, 14.17, 11.33, 8.5, 5.67 and 2.83. Just the fourth depends on the
    // precision of the running sum; the others round the same way in either format.
    for (int v : {17, 14, 11, 9, 6, 3})
        seventeen << qRgb(v, 0, 0);
    QTest::newRow("extended precision: 17 to black over 6") << RGB(17, 0, 0) << clBlack << int(gdHorizontal) << QSize(6, 3) << seventeen;
    QTest::newRow("halves go to even") << clBlack << RGB(255, 0, 0) << int(gdHorizontal) << QSize(10, 4) << halves;

    // With no difference between the ends the step is zero, so all 57 rows must hold the starting
    // colour without drift.
    QTest::newRow("equal colours paint one colour")
        << RGB(200, 100, 50) << RGB(200, 100, 50) << int(gdVertical) << QSize(61, 57)
        << QList<QRgb>(57, qRgb(200, 100, 50));
    QTest::newRow("empty cell is plain black")
        << clBlack << clBlack << int(gdVertical) << QSize(61, 57) << QList<QRgb>(57, qRgb(0, 0, 0));
}

// Compares the whole picture, not a sample line, so it also proves that the colour is constant
// across the gradient. The cell keeps its default empty caption and zero border, which leaves the
// gradient alone on the face.
void TestGradientControl::gradientLines()
{
    QFETCH(TColor, color1);
    QFETCH(TColor, color2);
    QFETCH(int, direction);
    QFETCH(QSize, size);
    QFETCH(QList<QRgb>, lines);

    TGradientControl cell;
    cell.resize(size);
    cell.SetColor1(color1);
    cell.SetColor2(color2);
    cell.SetGradientDirection(static_cast<TGradientDirection>(direction));
    const QImage image = picture(cell);
    // The loops below use widget coordinates as image coordinates, which holds only if the picture
    // has one pixel per widget unit.
    QCOMPARE(image.size(), size);

    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // A vertical gradient changes from row to row and so is indexed by y; a horizontal one
            // is indexed by x.
            const QRgb expected = lines.at(direction == gdVertical ? y : x);
            const QRgb actual = image.pixel(x, y);
            // QFAIL leaves the function, so the report names the first wrong pixel in reading
            // order and the rest are not visited.
            if (actual != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(x).arg(y).arg(describe(actual), describe(expected))));
        }
    }
}

// Widths of zero and below must leave the face untouched. The last two rows draw the same outline,
// once from a plain RGB value and once from a system colour that has to be translated through the
// palette.
void TestGradientControl::border_data()
{
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<TColor>("borderColor");
    QTest::addColumn<bool>("outlined");

    QTest::newRow("zero draws none") << 0 << RGB(200, 0, 0) << false;
    QTest::newRow("negative draws none") << -1 << RGB(200, 0, 0) << false;
    QTest::newRow("one outlines the outermost pixels") << 1 << RGB(200, 0, 0) << true;
    QTest::newRow("one, in a system colour") << 1 << clWindowText << true;
}

void TestGradientControl::border()
{
    QFETCH(int, borderWidth);
    QFETCH(TColor, borderColor);
    QFETCH(bool, outlined);

    const QRgb face = qRgb(10, 20, 30);
    TGradientControl cell;
    cell.resize(61, 57);
    // Equal end colours make the face flat, so any pixel that differs from it can be blamed on the
    // border.
    cell.SetColor1(RGB(10, 20, 30));
    cell.SetColor2(RGB(10, 20, 30));
    cell.SetBorderColor(borderColor);
    cell.SetBorderWidth(borderWidth);
    const QImage image = picture(cell);

    // clWindowText is expected to show as the palette's Text role. Passing it to rgbOf() would
    // merely split the constant into bytes and give an unrelated colour.
    const QRgb border = QApplication::palette().color(QPalette::Text).rgb();
    const QRgb expectedBorder = borderColor == clWindowText ? border : rgbOf(borderColor);
    for (int y = 0; y < 57; ++y) {
        for (int x = 0; x < 61; ++x) {
            // Coordinates count from zero, so the far edges of a 61 by 57 cell are column 60 and
            // row 56. Pixel (1, 1) already belongs to the face, which catches a border that is too
            // thick or shifted inwards.
            const bool edge = x == 0 || y == 0 || x == 60 || y == 56;
            const QRgb expected = outlined && edge ? expectedBorder : face;
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                     .arg(x).arg(y).arg(describe(image.pixel(x, y)), describe(expected))));
        }
    }
}

void TestGradientControl::captionSitsAtTwelveAndTheTruncatedMiddle_data()
{
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("top");
    // When true, the test also checks that the simpler formula would give another top, so the row
    // really tells the two apart.
    QTest::addColumn<bool>("halvesMatter"); // h / 2 - th / 2 differs from (h - th) / 2 here

    // DejaVu Sans at 11 pixels is 13 high: 57 / 2 - 13 / 2 = 28 - 6.
    QTest::newRow("board cell, 57 high") << 57 << 22 << false;
    // 56 / 2 - 13 / 2 is 28 - 6 = 22, whereas (56 - 13) / 2 is 43 / 2 = 21. Halving the difference
    // in one go would move the caption up a pixel here.
    QTest::newRow("even height 56: 28 - 6, not 43 / 2") << 56 << 22 << true;
    // 55 / 2 truncates to 27, and 27 - 6 = 21. The other formula gives 42 / 2 = 21 as well, hence
    // the false flag.
    QTest::newRow("odd halves truncate, 55 high") << 55 << 21 << false;
}

// First confirms that the font has the metrics the table was worked out for, then compares where
// the caption's pixels fall with a reference drawing at (12, top).
void TestGradientControl::captionSitsAtTwelveAndTheTruncatedMiddle()
{
    QFETCH(int, cellHeight);
    QFETCH(int, top);
    QFETCH(bool, halvesMatter);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    // Without antialiasing a glyph has no faint edge pixels, so its bounds are crisp.
    font.setStyleStrategy(QFont::NoAntialias);
    // Qt silently substitutes another face for a missing family. Checking here makes that fail as
    // a font problem rather than as a puzzling offset.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans")); // installed by scripts/setup.sh
    const int textHeight = QFontMetrics(font).height();
    QCOMPARE(textHeight, 13);
    QCOMPARE(cellHeight / 2 - textHeight / 2, top);
    if (halvesMatter)
        QVERIFY((cellHeight - textHeight) / 2 != top);

    TGradientControl cell;
    cell.resize(61, cellHeight);
    cell.setFont(font);
    // Color1 is black by default, so this makes the whole face black and leaves the white caption
    // as the sole ink.
    cell.SetColor2(clBlack);
    cell.SetFontColor(clWhite);
    cell.SetCaption(QStringLiteral("Hej"));
    const QColor black(0, 0, 0);
    const QRect ink = InkBounds(picture(cell), QRect(0, 0, 61, cellHeight), black);
    QVERIFY2(!ink.isEmpty(), "the caption left no ink");
    // The reference uses the same font, text and colours. Comparing ink with ink matters because
    // glyphs rarely fill their line box, so the ink need not begin exactly at (12, top).
    QCOMPARE(ink, TextInk(font, QStringLiteral("Hej"), QPoint(12, top), Qt::white, black));
}

// Checks in three steps that the widget's own font is used while FontName is empty, that a name
// replaces the face, and that a size then replaces the height.
void TestGradientControl::captionFontComesFromFontNameAndFontSize()
{
    QFont widgetFont(QStringLiteral("Noto Sans Mono"));
    widgetFont.setPixelSize(11);
    widgetFont.setStyleStrategy(QFont::NoAntialias);
    // Both faces are installed by scripts/setup.sh.
    QCOMPARE(QFontInfo(widgetFont).family(), QStringLiteral("Noto Sans Mono"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("DejaVu Sans"))).family(), QStringLiteral("DejaVu Sans"));

    const QColor black(0, 0, 0);
    const QString caption = QStringLiteral("IIIIIIII");
    TGradientControl cell;
    cell.resize(200, 57);
    cell.setFont(widgetFont);
    cell.SetColor2(clBlack);
    cell.SetFontColor(clWhite);
    cell.SetCaption(caption);
    const int monoWidth = InkBounds(picture(cell), cell.rect(), black).width();

    // A proportional face makes the row of narrow letters much narrower.
    cell.SetFontName(QStringLiteral("DejaVu Sans"));
    const int proportionalWidth = InkBounds(picture(cell), cell.rect(), black).width();
    QVERIFY2(proportionalWidth < monoWidth,
             qPrintable(QStringLiteral("%1 vs %2").arg(proportionalWidth).arg(monoWidth)));

    // FontSize is in points, at the screen's resolution; the face and style stay.
    QFont big = widgetFont;
    // Starting from a copy of widgetFont keeps its NoAntialias strategy. Setting a point size then
    // overrides the 11 pixels the copy came with, as a QFont holds one or the other.
    big.setFamily(QStringLiteral("DejaVu Sans"));
    big.setPointSize(20);
    cell.SetFontSize(20);
    // The larger text needs its own top, found by the same rule of two separately truncated
    // halves.
    const int top = 57 / 2 - QFontMetrics(big).height() / 2;
    QCOMPARE(InkBounds(picture(cell), cell.rect(), black), TextInk(big, caption, QPoint(12, top), Qt::white, black));
}

// The table holds the two ends of the 32-bit range and the smallest step below zero. The most
// negative value has no positive counterpart in an int, so merely negating it would overflow.
void TestGradientControl::anyFontSizePaints_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::newRow("largest") << std::numeric_limits<std::int32_t>::max();
    QTest::newRow("most negative") << std::numeric_limits<std::int32_t>::min();
    QTest::newRow("minus one") << -1;
}

// No property value is rejected, so every size must paint without fault.
void TestGradientControl::anyFontSizePaints()
{
    QFETCH(int, fontSize);
    TGradientControl cell;
    cell.resize(61, 57);
    cell.SetColor1(clNavy);
    cell.SetGradientDirection(gdVertical);
    cell.SetColor2(clBlack);
    cell.SetCaption(QStringLiteral("Hej"));
    cell.SetFontSize(fontSize);
    // The property must return the number as given, even where no real font could have that size.
    QCOMPARE(cell.FontSize(), fontSize);
    const QImage image = picture(cell);
    // The corner lies left of the caption's start at x = 12 and in the first row of the ramp, so
    // it shows Color1, navy, if the cell painted its background.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 128));
}

// Each row pairs a setter call that changes nothing with one that does. The starting values in the
// comment below are set up in setterRepaintsOnlyOnChange(), and the two must be kept in step.
void TestGradientControl::setterRepaintsOnlyOnChange_data()
{
    QTest::addColumn<GradientSetter>("setSame");
    QTest::addColumn<GradientSetter>("setOther");

    // The cell starts with Color1 navy, a caption "A", FontName "DejaVu Sans", FontSize 8,
    // vertical, BorderWidth 1, BorderColor maroon, FontColor white.
    QTest::newRow("Color1") << GradientSetter([](auto& c) { c.SetColor1(clNavy); })
                            << GradientSetter([](auto& c) { c.SetColor1(clMaroon); });
    // The extra bits in the top byte are dropped before the comparison, so this still counts as
    // the navy already held.
    QTest::newRow("Color1 with flag bits") << GradientSetter([](auto& c) { c.SetColor1(clNavy | 0x02000000); })
                                           << GradientSetter([](auto& c) { c.SetColor1(clBlack); });
    // Color2 is not set up by the test; white is its default.
    QTest::newRow("Color2") << GradientSetter([](auto& c) { c.SetColor2(clWhite); })
                            << GradientSetter([](auto& c) { c.SetColor2(clBlack); });
    // The test makes the palette's Base role white, so clWindow resolves to the white that Color2
    // already has.
    QTest::newRow("Color2 as the system colour it shows")
        << GradientSetter([](auto& c) { c.SetColor2(clWindow); })
        << GradientSetter([](auto& c) { c.SetColor2(clBlue); });
    QTest::newRow("Caption") << GradientSetter([](auto& c) { c.SetCaption(QStringLiteral("A")); })
                             << GradientSetter([](auto& c) { c.SetCaption(QStringLiteral("B")); });
    QTest::newRow("FontColor") << GradientSetter([](auto& c) { c.SetFontColor(clWhite); })
                               << GradientSetter([](auto& c) { c.SetFontColor(clBlack); });
    QTest::newRow("FontName") << GradientSetter([](auto& c) { c.SetFontName(QStringLiteral("DejaVu Sans")); })
                              << GradientSetter([](auto& c) { c.SetFontName(QStringLiteral("DejaVu Serif")); });
    QTest::newRow("FontSize") << GradientSetter([](auto& c) { c.SetFontSize(8); })
                              << GradientSetter([](auto& c) { c.SetFontSize(9); });
    QTest::newRow("GradientDirection") << GradientSetter([](auto& c) { c.SetGradientDirection(gdVertical); })
                                       << GradientSetter([](auto& c) { c.SetGradientDirection(gdHorizontal); });
    QTest::newRow("BorderWidth") << GradientSetter([](auto& c) { c.SetBorderWidth(1); })
                                 << GradientSetter([](auto& c) { c.SetBorderWidth(0); });
    QTest::newRow("BorderColor") << GradientSetter([](auto& c) { c.SetBorderColor(clMaroon); })
                                 << GradientSetter([](auto& c) { c.SetBorderColor(clNavy); });
}

void TestGradientControl::setterRepaintsOnlyOnChange()
{
    QFETCH(GradientSetter, setSame);
    QFETCH(GradientSetter, setOther);

    // The palette belongs to the whole application and would carry over into later tests, so the
    // guard has to exist before the palette is changed.
    const ApplicationPaletteGuard restorePalette;
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 255)); // clWindow shows white
    QApplication::setPalette(palette);

    QWidget board;
    board.resize(200, 200);
    auto* cell = new TGradientControl(&board);
    cell->setGeometry(10, 10, 61, 57);
    cell->SetColor1(clNavy);
    cell->SetCaption(QStringLiteral("A"));
    cell->SetFontName(QStringLiteral("DejaVu Sans"));
    cell->SetFontSize(8);
    cell->SetGradientDirection(gdVertical);
    cell->SetBorderWidth(1);
    cell->SetBorderColor(clMaroon);
    cell->SetFontColor(clWhite);
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    // Showing the window causes paints of its own. They are let through before the counter starts
    // watching, or they would be added to the setter's count.
    QCoreApplication::processEvents();
    PaintCounter counter;
    counter.watch(cell);

    setSame(*cell);
    QCOMPARE(counter.paints(), 0);
    setOther(*cell); // painted before the setter returns, without the event loop
    // The count is read straight after the call. A setter that merely scheduled a repaint would
    // still show 0 here.
    QCOMPARE(counter.paints(), 1);
    // The value is now the current one, so the repeated call must change nothing; the counter is
    // cumulative and stays at 1.
    setOther(*cell);
    QCOMPARE(counter.paints(), 1);
}

// Color1 and Color2 turn a system colour into RGB at the moment they are set. The getters
// therefore return a plain colour, and later palette changes do not reach the cell.
void TestGradientControl::gradientColoursAreHeldAsPlainRgb()
{
    const ApplicationPaletteGuard restorePalette;
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, QColor(12, 34, 56));
    QApplication::setPalette(palette);

    TGradientControl cell;
    cell.SetColor1(clWindow);
    QCOMPARE(cell.Color1(), RGB(12, 34, 56));
    // System colour constants carry marker bits in the top byte, so a clear top byte shows that
    // the constant itself was not stored.
    QVERIFY(cell.Color1() >= 0 && (cell.Color1() & 0xFF000000) == 0);
    cell.SetColor2(clWindow);
    QCOMPARE(cell.Color2(), RGB(12, 34, 56));

    // The stored value is what the cell paints, even once the system colour changes.
    palette.setColor(QPalette::Base, QColor(200, 200, 200));
    QApplication::setPalette(palette);
    cell.resize(10, 10);
    // Both ends hold the same colour, so any pixel would do; this is the last one of the 10 by 10
    // cell.
    QCOMPARE(picture(cell).pixel(9, 9), qRgb(12, 34, 56));

    cell.SetColor1(clMaroon | 0x02000000);
    QCOMPARE(cell.Color1(), clMaroon);
}

// Unlike the gradient colours, these two come back exactly as assigned, system constants and flag
// bits included. A caller can read a value and write it back without losing its link to the
// palette.
void TestGradientControl::fontAndBorderColoursAreHeldAsGiven()
{
    TGradientControl cell;
    cell.SetFontColor(clWindowText);
    cell.SetBorderColor(clWindow);
    QCOMPARE(cell.FontColor(), clWindowText);
    QCOMPARE(cell.BorderColor(), clWindow);
    cell.SetBorderColor(clNavy | 0x02000000);
    QCOMPARE(cell.BorderColor(), clNavy | 0x02000000);
}

void TestGradientControl::clicks()
{
    QWidget board;
    board.resize(200, 200);
    auto* cell = new TGradientControl(&board);
    cell->setGeometry(10, 10, 61, 57);
    // The handlers capture these lists by reference, so they must stay in scope for as long as
    // input is sent to the cell.
    QList<QObject*> clicked;
    QList<Qt::MouseButton> downs, ups;
    cell->OnClick = [&](QObject* sender) { clicked << sender; };
    cell->OnMouseDown = [&](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { downs << b; };
    cell->OnMouseUp = [&](QObject*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { ups << b; };
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));

    UserInput::click(cell, {30, 28});
    QCOMPARE(clicked, QList<QObject*>{cell});

    // A right click still reports its press and release, as the lists at the end show, but is not
    // an OnClick.
    UserInput::click(cell, {30, 28}, Qt::RightButton);
    QCOMPARE(clicked.size(), 1);

    UserInput::press(cell, {30, 28});
    // The cell is 61 wide, so x = 100 is outside it. Qt keeps sending the mouse to the widget that
    // was pressed, which is why OnMouseUp still fires although no click results.
    UserInput::release(cell, {100, 28}); // let go outside the cell
    QCOMPARE(clicked.size(), 1);

    const QList<Qt::MouseButton> expected = {Qt::LeftButton, Qt::RightButton, Qt::LeftButton};
    QCOMPARE(downs, expected);
    QCOMPARE(ups, expected);
}

// In Qt the second press of a double click arrives as a double-click event, followed by one more
// release. That release must not be logged as a second click.
void TestGradientControl::doubleClickIsOneClickAndOneDoubleClick()
{
    QWidget board;
    board.resize(200, 200);
    auto* cell = new TGradientControl(&board);
    cell->setGeometry(10, 10, 61, 57);
    QStringList log;
    cell->OnClick = [&](QObject* sender) { log << (sender == cell ? "click" : "click from elsewhere"); };
    cell->OnDblClick = [&](QObject* sender) { log << (sender == cell ? "double" : "double from elsewhere"); };
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));

    UserInput::doubleClick(cell, {30, 28});
    QCOMPARE(log, QStringList({"click", "double"}));
}

void TestGradientControl::neverTakesFocusAndKeepsTheParentsPointer()
{
    QWidget board;
    board.resize(200, 200);
    // A child without a cursor of its own shows its parent's. The unusual cross makes the
    // inheritance visible in the last check.
    board.setCursor(Qt::CrossCursor);
    auto* edit = new QLineEdit(&board);
    edit->setGeometry(100, 150, 80, 20);
    auto* cell = new TGradientControl(&board);
    cell->setGeometry(10, 10, 61, 57);
    board.show();
    // Keyboard focus needs an active window, not just an exposed one, and it may arrive late,
    // hence the retrying check below.
    QVERIFY(QTest::qWaitForWindowActive(&board));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    UserInput::click(cell, {30, 28});
    QVERIFY(edit->hasFocus());
    // Tab moves focus along the chain of widgets that accept it, so this covers the keyboard route
    // after the click has covered the mouse.
    UserInput::windowKey(&board, Qt::Key_Tab);
    QVERIFY(!cell->hasFocus());
    QCOMPARE(cell->cursor().shape(), Qt::CrossCursor);
}

QTEST_MAIN(TestGradientControl)
#include "tst_gradientcontrol.moc"
