// tst_pointers.cpp: pointer files read into QCursor, and the numbered pointer table.
#include "AppResources.h"
#include "CursorFile.h"
#include "FileBytes.h"
#include "PointerShapes.h"
#include "PointerTable.h"

#include <QBitmap>
#include <QtTest>

// Lets a PointerShape travel through a QVariant, as the values of a test's data table do when
// QFETCH takes them out.
Q_DECLARE_METATYPE(PointerShape)

namespace {

QByteArray windowPointer()
{
    return ReadBytes(QString::fromLatin1(WindowPointerResource));
}

// Needs a one-bit image, since pixelIndex() works only on images with a colour table. Index and
// colour are both checked, so an image whose table has black and white swapped does not pass as
// set.
bool setBit(const QImage& bitmap, int x, int y)
{
    return bitmap.pixelIndex(x, y) == 1 && bitmap.pixel(x, y) == qRgb(0, 0, 0); // Qt's color1
}

} // namespace

// The tests share one pointer table, which keeps its contents from one test to the next. Tests
// that depend on a filled slot therefore load it themselves, and the look at the untouched table
// comes in initTestCase().
class TestPointers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void decodedPointerMatchesItsPicture_data();
    void decodedPointerMatchesItsPicture();
    void damagedPointerFileIsRefused_data();
    void damagedPointerFileIsRefused();
    void invertingPixelStaysOutOfTheMask();
    void emptySlotGivesTheArrow();
    void gamePointersFillTheirSlots();
    void failedLoadEmptiesTheSlot();
};

// Qt Test runs this slot before all the others, so no test can have loaded a pointer yet.
void TestPointers::initTestCase()
{
    // Before anything is loaded, the game's slots hold nothing of their own.
    QCOMPARE(Pointer(crGameDefault).shape(), Qt::ArrowCursor);
    QCOMPARE(Pointer(crGameBoard).shape(), Qt::ArrowCursor);
}

void TestPointers::decodedPointerMatchesItsPicture_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<PointerShape>("expected");
    QTest::newRow("PELVARDEF") << QString::fromLatin1(WindowPointerResource) << WindowPointerShape();
    QTest::newRow("PELVARFOCUS") << QString::fromLatin1(BoardPointerResource) << BoardPointerShape();
}

void TestPointers::decodedPointerMatchesItsPicture()
{
    QFETCH(QString, resource);
    QFETCH(PointerShape, expected);
    QString error;
    const std::optional<QCursor> pointer = DecodeCursor(ReadBytes(resource), &error);
    // Also guards the dereferences below, as an empty optional has no cursor to look at.
    QVERIFY2(pointer, qPrintable(error));
    QCOMPARE(pointer->shape(), Qt::BitmapCursor);
    QCOMPARE(pointer->hotSpot(), QPoint(15, 15));
    const QImage bitmap = pointer->bitmap().toImage();
    const QImage mask = pointer->mask().toImage();
    QCOMPARE(bitmap.size(), QSize(32, 32));
    QCOMPARE(mask.size(), QSize(32, 32));
    // Qt's convention: mask set where opaque, bitmap set where black.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A transparent pixel is clear in both images, a black one set in both, and any other
            // ink set in the mask only.
            const Ink ink = expected.at(x, y);
            const QString where = QStringLiteral("(%1, %2)").arg(x).arg(y);
            QVERIFY2(setBit(mask, x, y) == (ink != Ink::Transparent), qPrintable("mask at " + where));
            QVERIFY2(setBit(bitmap, x, y) == (ink == Ink::Black), qPrintable("bitmap at " + where));
        }
}

void TestPointers::damagedPointerFileIsRefused_data()
{
    const QByteArray good = windowPointer();
    // The offsets below count on this layout: 6 bytes of header, 16 of directory entry, 40 of
    // bitmap header, 8 of palette and two masks of 32 rows × 4 bytes, 326 in all.
    QVERIFY(good.size() == 326);
    // The bitmap header follows the file header and the single directory entry: 6 + 16.
    constexpr int info = 22;
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("shorter than its header") << good.left(5);
    QTest::newRow("an icon, not a pointer") << Patched(good, 2, 1, 2);
    QTest::newRow("no picture listed") << Patched(good, 4, 0, 2);
    QTest::newRow("directory cut short") << good.left(20);
    QTest::newRow("picture offset past the end") << Patched(good, 18, 4000, 4);
    // Offset plus the length of 304 comes to 288 if added in 32 bits, which would seem to lie
    // inside the file.
    QTest::newRow("picture offset wrapping around") << Patched(good, 18, 0xFFFFFFF0, 4);
    // One byte too many: 22 + 305 = 327 in a file of 326.
    QTest::newRow("picture length past the end") << Patched(good, 14, 305, 4);
    QTest::newRow("picture length too small for its header") << Patched(good, 14, 12, 4);
    QTest::newRow("header size 0") << Patched(good, info, 0, 4);
    QTest::newRow("header size beyond the picture") << Patched(good, info, 5000, 4);
    QTest::newRow("colour picture") << Patched(good, info + 14, 4, 2);
    QTest::newRow("compressed") << Patched(good, info + 16, 1, 4);
    // 0xFFFFFFE0 is -32 when read as a signed number.
    QTest::newRow("negative width") << Patched(good, info + 4, 0xFFFFFFE0, 4);
    // The bitmap header's height counts both masks, so a picture of 32 rows says 64.
    QTest::newRow("height not doubled") << Patched(good, info + 8, 33, 4);
    QTest::newRow("width unlike the directory's") << Patched(good, info + 4, 16, 4);
    // Columns run from 0 to 31, so 32 is the first one outside.
    QTest::newRow("hotspot outside the picture") << Patched(good, 10, 32, 2);
    QTest::newRow("palette of 200 colours") << Patched(good, info + 32, 200, 4);
    // Length and file end agree here, so only the masks are at fault: 200 bytes less 48 of header
    // and palette leave 152 of the 256 they need.
    QTest::newRow("masks cut short") << Patched(good, 14, 200, 4).left(22 + 200);
}

void TestPointers::damagedPointerFileIsRefused()
{
    QFETCH(QByteArray, file);
    QString error;
    QVERIFY(!DecodeCursor(file, &error));
    QVERIFY(!error.isEmpty());
}

void TestPointers::invertingPixelStaysOutOfTheMask()
{
    // AND 1 with XOR 1 inverts the screen: kept transparent in the mask, set in the bitmap.
    const qsizetype xorMask = 22 + 40 + 8;
    // The XOR mask takes 128 bytes from 70, so the AND mask runs from 198 to the end at 326.
    const qsizetype andMask = xorMask + 128;
    const qsizetype bottomRow = 0; // rows are stored bottom first
    QByteArray file = windowPointer();
    // The top bit of a row's first byte is its leftmost pixel, and the first stored row is the
    // lowest, so this is pixel (0, 31).
    file[xorMask + bottomRow] = char(0x80);
    // The AND bit must already be 1 there, so that setting the XOR bit alone makes an inverting
    // pixel.
    QCOMPARE(Byte(file, andMask + bottomRow) & 0x80, 0x80u);
    const std::optional<QCursor> pointer = DecodeCursor(file);
    QVERIFY(pointer);
    QVERIFY(!setBit(pointer->mask().toImage(), 0, 31));
    QVERIFY(setBit(pointer->bitmap().toImage(), 0, 31));
}

void TestPointers::emptySlotGivesTheArrow()
{
    // With the game's pointers loaded, an arrow below comes from the slot asked for and not from a
    // table that is empty throughout.
    LoadGamePointers();
    QCOMPARE(Pointer(crGameBoard + 1).shape(), Qt::ArrowCursor);
    QCOMPARE(Pointer(0).shape(), Qt::ArrowCursor);
    QCOMPARE(Pointer(-1).shape(), Qt::ArrowCursor);
}

void TestPointers::gamePointersFillTheirSlots()
{
    LoadGamePointers();
    const QCursor window = Pointer(crGameDefault);
    const QCursor board = Pointer(crGameBoard);
    QCOMPARE(window.shape(), Qt::BitmapCursor);
    QCOMPARE(board.shape(), Qt::BitmapCursor);
    QCOMPARE(window.hotSpot(), board.hotSpot()); // switching pointers does not move the pointed-at spot
    // The dot alone against the dot in brackets: (6, 6) is a bracket's corner.
    QVERIFY(!setBit(window.mask().toImage(), 6, 6));
    QVERIFY(setBit(board.mask().toImage(), 6, 6));
}

void TestPointers::failedLoadEmptiesTheSlot()
{
    // Filled first, so that the arrow after the failed load shows that the old pointer was
    // removed.
    QVERIFY(LoadPointer(crGameDefault, QString::fromLatin1(WindowPointerResource)));
    QCOMPARE(Pointer(crGameDefault).shape(), Qt::BitmapCursor);

    QTemporaryFile damaged;
    QVERIFY(damaged.open());
    // Moves the picture's offset in the directory entry to 4000, far past the end of the file.
    damaged.write(Patched(windowPointer(), 18, 4000, 4));
    damaged.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(
        "^pelvar: cannot read the pointer .+: the picture lies outside the file$"));
    QVERIFY(!LoadPointer(crGameDefault, damaged.fileName()));
    QCOMPARE(Pointer(crGameDefault).shape(), Qt::ArrowCursor);

    // A name that does not exist fails on reading, before there is anything to decode, and must
    // also leave the slot with the arrow.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^pelvar: cannot read the pointer :/PELVARNONE: [^\\n]+$"));
    QVERIFY(!LoadPointer(crGameBoard, QStringLiteral(":/PELVARNONE")));
    QCOMPARE(Pointer(crGameBoard).shape(), Qt::ArrowCursor);
}

// QCursor's bitmaps are pixmaps and need a GUI application, which QTEST_MAIN creates and the
// guiless variant does not.
QTEST_MAIN(TestPointers)
#include "tst_pointers.moc"
