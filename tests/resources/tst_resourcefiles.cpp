// tst_resourcefiles.cpp: the committed icon, pointers, background and desktop files, checked
// byte by byte against the formats they must have.
#include "FileBytes.h"
#include "PointerShapes.h"

#include <QImage>
#include <QRegularExpression>
#include <QtTest>

// Lets the test table hold a PointerShape column and QFETCH read it back. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PointerShape)

namespace {

const QString Dir = QStringLiteral(PELVAR_RESOURCE_DIR);
const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);
// The order is that of the pictures in the icon file, so an index into this array is also an index
// for icoEntry.
constexpr int IconSizes[] = {256, 48, 32, 24, 16};

// Width and height are the raw directory bytes, so a 256 pixel side appears here as 0.
struct IcoEntry {
    int width, height;
    QByteArray data;
};

// The directory has a 6 byte header and 16 bytes for each picture, with the data length at +8 and
// the file offset at +12. Index 2 starts at 6 + 32 = 38, so its length is read at 46 and its
// offset at 50.
IcoEntry icoEntry(const QByteArray& ico, int index)
{
    const qsizetype entry = 6 + 16 * index;
    return {int(Byte(ico, entry)), int(Byte(ico, entry + 1)), ico.mid(U32(ico, entry + 12), U32(ico, entry + 8))};
}

// A picture stored as a 32-bit bitmap in an icon: bottom row first, blue, green, red, alpha.
QRgb bitmapPixel(const QByteArray& entry, int size, int x, int y)
{
    // The pixels follow a 40 byte header. For size 16, pixel (0, 15) is at 40 and pixel (0, 0), in
    // the row stored last, is at 40 + 4 * 240 = 1000.
    const qsizetype at = 40 + 4 * (qsizetype(size) * (size - 1 - y) + x);
    return qRgba(Byte(entry, at + 2), Byte(entry, at + 1), Byte(entry, at), Byte(entry, at + 3));
}

// Turns the two one-bit masks into one ink for each pixel. AND 0 with XOR 0 is black, AND 0 with
// XOR 1 is white, and AND 1 with XOR 0 is transparent. AND 1 with XOR 1 would invert the screen;
// it has no ink of its own, so it is returned as transparent and reported through inverts.
PointerShape readPointer(const QByteArray& cur, bool& inverts)
{
    // The file directory takes 22 bytes, the bitmap header 40 and the two palette colours 8, so
    // the XOR mask starts at 70. Its 32 rows of 4 bytes put the AND mask at 198.
    const qsizetype xorMask = 22 + 40 + 8;
    const qsizetype andMask = xorMask + 4 * 32;
    PointerShape shape;
    inverts = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Pixel (10, 0) is in byte 4 * 31 + 1 = 125 of each mask, at bit 7 - 2 = 5, because
            // the leftmost pixel is the highest bit.
            const qsizetype at = 4 * (31 - y) + x / 8; // bottom row first, 4 bytes a row
            const bool andBit = Byte(cur, andMask + at) >> (7 - x % 8) & 1;
            const bool xorBit = Byte(cur, xorMask + at) >> (7 - x % 8) & 1;
            inverts = inverts || (andBit && xorBit);
            shape.ink[y][x] = andBit ? Ink::Transparent : xorBit ? Ink::White : Ink::Black;
        }
    return shape;
}

struct JpegSegment {
    int marker;
    QByteArray payload;
};

// The marker segments of a JPEG stream; the entropy-coded data after SOS is skipped,
// counting any restart markers in it.
QList<JpegSegment> jpegSegments(const QByteArray& jpeg, int& restartMarkers, bool& endsWithEoi)
{
    QList<JpegSegment> segments;
    restartMarkers = 0;
    endsWithEoi = false;
    // Steps over the two byte start marker without looking at it; backgroundMarkers checks it
    // before calling.
    qsizetype at = 2;
    while (at + 1 < jpeg.size()) {
        // A marker must start with 0xFF. Otherwise the walk stops with the segments found so far,
        // and endsWithEoi stays false.
        if (Byte(jpeg, at) != 0xFF)
            return segments;
        const int marker = int(Byte(jpeg, at + 1));
        if (marker == 0xD9) {
            // True only when the end marker is the last thing in the file, so trailing bytes are
            // noticed.
            endsWithEoi = at + 2 == jpeg.size();
            return segments;
        }
        // The length counts its own two bytes but not the marker. A length of 16 gives a payload
        // of 14 bytes and moves on by 18.
        const unsigned length = BigU16(jpeg, at + 2);
        segments.append({marker, jpeg.mid(at + 4, length - 2)});
        at += 2 + length;
        // The compressed data after this segment has no length field, so its end is found by
        // searching for the next real marker.
        if (marker == 0xDA) {
            while (at + 1 < jpeg.size()) {
                // Inside the data, 0xFF followed by 0 is an escaped data byte, and 0xFFD0 to
                // 0xFFD7 are restart markers. Other pairs end the scan and are left in place for
                // the outer loop.
                if (Byte(jpeg, at) == 0xFF && Byte(jpeg, at + 1) != 0) {
                    if (Byte(jpeg, at + 1) < 0xD0 || Byte(jpeg, at + 1) > 0xD7)
                        break;
                    ++restartMarkers;
                }
                // An escaped byte or a restart marker is passed as a pair, so its second byte is
                // not examined as the start of another one.
                at += Byte(jpeg, at) == 0xFF ? 2 : 1;
            }
        }
    }
    return segments;
}

// Returns the value of the first line that starts with the key and an equals sign, or an empty
// string if there is none. The key goes into the pattern unescaped, so it must not contain pattern
// characters.
QString desktopValue(const QByteArray& entry, const QString& key)
{
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key), QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(entry)).captured(1);
}

} // namespace

// Each test reads a committed file afresh and keeps no state in the object. The helpers above
// unpack the icon, pointer and JPEG layouts, while the tests compare header fields at fixed
// offsets and then the decoded pixels or segments. The desktop icons are checked against the icon
// file, and the pointers against the shapes declared in PointerShapes.h.
class TestResourceFiles : public QObject {
    Q_OBJECT
private slots:
    void iconDirectoryListsFiveSizesInOrder();
    void iconLargestPictureIsRgbaPng();
    void iconSmallerPicturesAreBitmapsWithAlpha_data();
    void iconSmallerPicturesAreBitmapsWithAlpha();
    void desktopIconsAreTheIconsPictures_data();
    void desktopIconsAreTheIconsPictures();
    void pointerFileIsPixelExact_data();
    void pointerFileIsPixelExact();
    void backgroundMarkers();
    void desktopEntryNamesTheProgramAndIcon();
};

void TestResourceFiles::iconDirectoryListsFiveSizesInOrder()
{
    const QByteArray ico = ReadBytes(Dir + "/pelvar.ico");
    // Ensures that the header and all five entries can be read before the fields below are looked
    // up.
    QVERIFY(ico.size() > 6 + 16 * 5);
    QCOMPARE(U16(ico, 0), 0u);
    QCOMPARE(U16(ico, 2), 1u); // an icon, not a pointer
    QCOMPARE(U16(ico, 4), 5u);
    // The offset at which the next picture must start: 86 for the first, then moved on by each
    // picture's length.
    qsizetype next = 6 + 16 * 5;
    for (int i = 0; i < 5; ++i) {
        const qsizetype entry = 6 + 16 * i;
        const unsigned listed = IconSizes[i] % 256; // 0 stands for 256
        QCOMPARE(Byte(ico, entry), listed);
        QCOMPARE(Byte(ico, entry + 1), listed);
        QCOMPARE(Byte(ico, entry + 2), 0u);
        QCOMPARE(U16(ico, entry + 4), 1u);
        QCOMPARE(U16(ico, entry + 6), 32u);
        QCOMPARE(qsizetype(U32(ico, entry + 12)), next); // the pictures follow each other in order
        next += U32(ico, entry + 8);
    }
    // With the offset check in the loop, this shows that there are no gaps, overlaps or trailing
    // bytes.
    QCOMPARE(next, ico.size());
}

void TestResourceFiles::iconLargestPictureIsRgbaPng()
{
    const IcoEntry entry = icoEntry(ReadBytes(Dir + "/pelvar.ico"), 0);
    QVERIFY(entry.data.startsWith(PngSignature));
    // The 8 byte signature and a 4 byte chunk length come before the chunk name at 12, which puts
    // width at 16, height at 20, depth at 24 and colour type at 25.
    QCOMPARE(entry.data.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(BigU32(entry.data, 16), 256u);
    QCOMPARE(BigU32(entry.data, 20), 256u);
    QCOMPARE(Byte(entry.data, 24), 8u); // bits per channel
    QCOMPARE(Byte(entry.data, 25), 6u); // colour type RGBA

    const QImage picture = QImage::fromData(entry.data, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(256, 256));
    int clear = 0, soft = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int alpha = qAlpha(picture.pixel(x, y));
            // Each comparison adds 0 or 1, so these are pixel counts.
            clear += alpha == 0;
            soft += alpha > 0 && alpha < 255;
        }
    QVERIFY2(clear > 0, "the background must be transparent");
    QVERIFY2(soft > 0, "the shadows must be semi-transparent");
}

void TestResourceFiles::iconSmallerPicturesAreBitmapsWithAlpha_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::newRow("48 × 48") << 1 << 48;
    QTest::newRow("32 × 32") << 2 << 32;
    QTest::newRow("24 × 24") << 3 << 24;
    QTest::newRow("16 × 16") << 4 << 16;
}

void TestResourceFiles::iconSmallerPicturesAreBitmapsWithAlpha()
{
    QFETCH(int, index);
    QFETCH(int, size);
    const IcoEntry entry = icoEntry(ReadBytes(Dir + "/pelvar.ico"), index);
    const QByteArray& bmp = entry.data;
    // Mask rows hold one bit for each pixel and are padded to 4 bytes: 48 pixels give 79 / 32 * 4
    // = 8 bytes, while 24 and 16 pixels both give 4.
    const int maskStride = (size + 31) / 32 * 4;
    // For size 16 this is 40 + 1024 + 64 = 1128 bytes, so the pixel and mask reads below stay
    // inside the data.
    QCOMPARE(bmp.size(), 40 + 4 * size * size + maskStride * size);
    QCOMPARE(U32(bmp, 0), 40u); // BITMAPINFOHEADER
    QCOMPARE(U32(bmp, 4), quint32(size));
    QCOMPARE(U32(bmp, 8), quint32(2 * size)); // colours and AND mask
    QCOMPARE(U16(bmp, 12), 1u);
    QCOMPARE(U16(bmp, 14), 32u);
    QCOMPARE(U32(bmp, 16), 0u); // uncompressed
    QCOMPARE(U32(bmp, 32), 0u); // no palette

    int clear = 0, opaque = 0, soft = 0;
    const qsizetype mask = 40 + 4 * size * size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int alpha = qAlpha(bitmapPixel(bmp, size, x, y));
            clear += alpha == 0;
            opaque += alpha == 255;
            soft += alpha > 0 && alpha < 255;
            // The mask must be set exactly where alpha is 0. Semi-transparent shadow pixels stay
            // unmasked, or a program that uses the mask would drop them.
            const bool masked = Byte(bmp, mask + maskStride * (size - 1 - y) + x / 8) >> (7 - x % 8) & 1;
            QVERIFY2(masked == (alpha == 0), qPrintable(QStringLiteral("AND mask at (%1, %2)").arg(x).arg(y)));
        }
    QVERIFY(clear > 0);
    QVERIFY(opaque > 0);
    QVERIFY(soft > 0);
}

void TestResourceFiles::desktopIconsAreTheIconsPictures_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 5; ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 × %1").arg(IconSizes[i]))) << i;
}

void TestResourceFiles::desktopIconsAreTheIconsPictures()
{
    QFETCH(int, index);
    const int size = IconSizes[index];
    const QByteArray png = ReadBytes(Dir + QStringLiteral("/icons/hicolor/%1x%1/apps/org.example.pelvar.png").arg(size));
    QVERIFY(png.startsWith(PngSignature));
    QCOMPARE(Byte(png, 24), 8u);
    QCOMPARE(Byte(png, 25), 6u);
    const QImage picture = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(size, size));

    const IcoEntry entry = icoEntry(ReadBytes(Dir + "/pelvar.ico"), index);
    // Only the largest picture is a PNG inside the icon. The others are read straight from their
    // bitmap bytes, so this image stays null and is not used for them.
    const QImage inIcon = index == 0 ? QImage::fromData(entry.data, "PNG").convertToFormat(QImage::Format_ARGB32)
                                     : QImage();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Both sides are unpremultiplied ARGB values, so the colour under a transparent pixel
            // has to match too.
            const QRgb expected = index == 0 ? inIcon.pixel(x, y) : bitmapPixel(entry.data, size, x, y);
            if (picture.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("differs from the icon file at (%1, %2)").arg(x).arg(y)));
        }
}

void TestResourceFiles::pointerFileIsPixelExact_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<PointerShape>("expected");
    QTest::newRow("PELVARDEF, the dot") << "pelvardef.cur" << WindowPointerShape();
    QTest::newRow("PELVARFOCUS, the dot in brackets") << "pelvarfocus.cur" << BoardPointerShape();
}

void TestResourceFiles::pointerFileIsPixelExact()
{
    QFETCH(QString, file);
    QFETCH(PointerShape, expected);
    const QByteArray cur = ReadBytes(Dir + "/" + file);
    // 326 bytes in all, with two masks of 32 rows * 4 bytes. This exact size keeps the fixed
    // offsets below and in readPointer within the file.
    QCOMPARE(cur.size(), 22 + 40 + 8 + 2 * 128);
    QCOMPARE(U16(cur, 0), 0u);
    QCOMPARE(U16(cur, 2), 2u); // a pointer
    QCOMPARE(U16(cur, 4), 1u);
    QCOMPARE(Byte(cur, 6), 32u);
    QCOMPARE(Byte(cur, 7), 32u);
    QCOMPARE(U16(cur, 10), 15u); // hotspot x
    QCOMPARE(U16(cur, 12), 15u); // hotspot y
    // The directory entry gives the length of all that follows the 22 byte directory, here 304.
    QCOMPARE(U32(cur, 14), quint32(cur.size() - 22));
    QCOMPARE(U32(cur, 18), 22u);
    QCOMPARE(U32(cur, 22), 40u);
    QCOMPARE(U32(cur, 26), 32u);
    QCOMPARE(U32(cur, 30), 64u); // XOR and AND mask
    QCOMPARE(U16(cur, 34), 1u);
    QCOMPARE(U16(cur, 36), 1u); // monochrome
    QCOMPARE(U32(cur, 38), 0u);
    QCOMPARE(U32(cur, 62), 0x00000000u); // palette: black
    QCOMPARE(U32(cur, 66), 0x00FFFFFFu); // then white

    bool inverts = false;
    const PointerShape actual = readPointer(cur, inverts);
    // Has to be checked on its own, since readPointer returns an inverting pixel as transparent
    // and the comparison below could miss it.
    QVERIFY2(!inverts, "no pixel may invert the screen");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (actual.at(x, y) != expected.at(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The file already equals the expected shape here, so this tests the drawn shape
            // itself and not just the writing of it.
            QVERIFY(actual.at(x, y) == actual.at(31 - x, y)); // symmetric about x = 15.5
            QVERIFY(actual.at(x, y) == actual.at(x, 31 - y)); // and about y = 15.5
        }
    // The hotspot is the top-left pixel of the black centre.
    QVERIFY(actual.at(15, 15) == Ink::Black);
    // With no black to the left or above, (15, 15) is a corner. By the symmetry just checked, (16,
    // 15), (15, 16) and (16, 16) are black as well.
    QVERIFY(actual.at(14, 15) != Ink::Black && actual.at(15, 14) != Ink::Black);
}

void TestResourceFiles::backgroundMarkers()
{
    const QByteArray jpeg = ReadBytes(Dir + "/background.jpg");
    QCOMPARE(jpeg.size(), 140'950);
    QCOMPARE(BigU16(jpeg, 0), 0xFFD8u);
    int restarts = 0;
    bool endsWithEoi = false;
    const QList<JpegSegment> segments = jpegSegments(jpeg, restarts, endsWithEoi);
    // Also shows that the walk reached the end of the file and did not stop at a bad marker, so
    // the counts below cover the whole stream.
    QVERIFY(endsWithEoi);
    QCOMPARE(restarts, 0);
    QVERIFY(!segments.isEmpty());

    const QByteArray& jfif = segments.first().payload;
    QCOMPARE(segments.first().marker, 0xE0);
    // The explicit length keeps the closing zero byte as part of the identifier.
    QCOMPARE(jfif.left(5), QByteArray("JFIF\0", 5));
    QCOMPARE(Byte(jfif, 5), 1u); // version 1.01
    QCOMPARE(Byte(jfif, 6), 1u);
    QCOMPARE(Byte(jfif, 7), 1u); // dots per inch
    QCOMPARE(BigU16(jfif, 8), 72u);
    QCOMPARE(BigU16(jfif, 10), 72u);

    int frames = 0, scans = 0, exif = 0, comments = 0, restartIntervals = 0;
    for (const JpegSegment& segment : segments) {
        const int m = segment.marker;
        // 0xC4, 0xC8 and 0xCC lie in the range of the frame markers but do not start a frame, so
        // they are left out.
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            ++frames;
            QCOMPARE(m, 0xC0); // baseline sequential
            const QByteArray& sof = segment.payload;
            QCOMPARE(Byte(sof, 0), 8u);
            QCOMPARE(BigU16(sof, 1), 1200u);
            QCOMPARE(BigU16(sof, 3), 1600u);
            QCOMPARE(Byte(sof, 5), 3u);
            // Each component takes three bytes from offset 6: its id, its sampling factors and its
            // table number. The sampling bytes are therefore at 7, 10 and 13, with the horizontal
            // factor in the high four bits and the vertical one in the low four.
            QCOMPARE(Byte(sof, 6 + 1), 0x22u); // Y sampled 2 × 2
            QCOMPARE(Byte(sof, 9 + 1), 0x11u); // Cb 1 × 1
            QCOMPARE(Byte(sof, 12 + 1), 0x11u); // Cr 1 × 1
        }
        scans += m == 0xDA;
        restartIntervals += m == 0xDD;
        // An empty comment is not counted, so it cannot satisfy the check for one comment below.
        comments += m == 0xFE && !segment.payload.isEmpty();
        if (m == 0xE1) {
            ++exif;
            // The payload must be the bare identifier, with no picture data recorded after it.
            QCOMPARE(segment.payload, QByteArray("Exif\0\0", 6));
        }
    }
    QCOMPARE(frames, 1);
    QCOMPARE(scans, 1);
    QCOMPARE(restartIntervals, 0);
    QCOMPARE(exif, 1);
    QCOMPARE(comments, 1);
}

void TestResourceFiles::desktopEntryNamesTheProgramAndIcon()
{
    const QByteArray entry = ReadBytes(Dir + "/org.example.pelvar.desktop");
    QCOMPARE(desktopValue(entry, "Exec"), QStringLiteral("pelvar"));
    const QString icon = desktopValue(entry, "Icon");
    // The path is built from the Icon value itself, so renaming the icon in the desktop file
    // without renaming the five pictures fails here.
    for (const int size : IconSizes)
        QVERIFY2(QFile::exists(Dir + QStringLiteral("/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon)),
                 qPrintable(icon));
    const QByteArray metainfo = ReadBytes(QStringLiteral(PELVAR_METAINFO));
    // This is a plain search for bytes, so even a change of spacing or quotes inside the element
    // would fail.
    QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">org.example.pelvar.desktop</launchable>"));
    QVERIFY(metainfo.contains("<id>org.example.pelvar</id>"));
}

QTEST_GUILESS_MAIN(TestResourceFiles)
#include "tst_resourcefiles.moc"
