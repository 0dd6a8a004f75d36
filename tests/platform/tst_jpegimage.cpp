// tst_jpegimage.cpp: the libjpeg loader on the embedded background and on damaged streams.
#include "AppResources.h"
#include "FileBytes.h"
#include "JpegImage.h"

#include <QImageReader>
#include <QtTest>

#include <cmath>

namespace {

// Each call reads the resource again, so a test that cuts or patches the bytes works on its own
// copy.
QByteArray background()
{
    return ReadBytes(QString::fromLatin1(BackgroundResource));
}

// Where in the stream the first marker segment `marker` starts.
qsizetype markerAt(const QByteArray& jpeg, int marker)
{
    // This takes the first match of the byte pair without walking the segments, so no earlier
    // segment may hold the same pair in its data. The result is -1 if the pair is absent.
    return jpeg.indexOf(QByteArray("\xFF", 1) + char(marker));
}

// The area must lie inside the image. QRect's right() and bottom() are the last column and row,
// not one past them, hence the <= in the loops: QRect(1500, 0, 100, 100) covers x 1500 to 1599.
double meanOf(const QImage& image, QRect area, int (*channel)(QRgb))
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += channel(image.pixel(x, y));
    return sum / (area.width() * area.height());
}

// The relative luminance of an sRGB colour, as WCAG 2 defines it.
double luminance(QRgb colour)
{
    // Undoes the sRGB curve. Channel 10 (0.039) still falls on the straight part, 11 (0.043) on
    // the power part; 51 is 0.2 and comes out near 0.033.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// How black text on this colour contrasts, from 1 (none) to 21.
double contrastWithBlack(QRgb colour)
{
    // Black has luminance 0, so only the 0.05 offset is left below the line. White gives 1.05 /
    // 0.05 = 21; a contrast of 4.5 needs a luminance of 0.175, and 3 needs 0.1.
    return (luminance(colour) + 0.05) / 0.05;
}

} // namespace

class TestJpegImage : public QObject {
    Q_OBJECT
private slots:
    void decodesTheBackgroundAtFullSize();
    void decodesTheSamePixelsAsQtsOwnReader();
    void backgroundShowsTheDescribedLight();
    void blackTextCanBeReadAlongTheTopLeft();
    void damagedStreamIsRefused_data();
    void damagedStreamIsRefused();
    void unreadablePictureIsReportedInOneLine();
};

void TestJpegImage::decodesTheBackgroundAtFullSize()
{
    QString error;
    const QImage picture = DecodeJpeg(background(), &error);
    QVERIFY2(!picture.isNull(), qPrintable(error));
    QCOMPARE(picture.size(), QSize(1600, 1200));
    QVERIFY(!picture.hasAlphaChannel());
    QCOMPARE(BackgroundPicture().size(), QSize(1600, 1200));
}

void TestJpegImage::decodesTheSamePixelsAsQtsOwnReader()
{
    // Both end in libjpeg with the same settings, so any difference is a fault of ours,
    // such as swapped colour channels or rows.
    QImageReader reader(QString::fromLatin1(BackgroundResource), "jpeg");
    // QImage's comparison also looks at the format, so the reference must be RGB32 like the
    // loader's result. Converting a failed read gives a null image again, which the next check
    // catches.
    const QImage reference = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!reference.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(DecodeJpeg(background()), reference);
}

void TestJpegImage::backgroundShowsTheDescribedLight()
{
    const QImage picture = DecodeJpeg(background());
    QVERIFY(!picture.isNull());
    // Means over whole areas are compared, so single noisy pixels do not decide. The margins are
    // in channel steps of 0 to 255.
    const QRect upperLeft(100, 80, 300, 200);
    QVERIFY(meanOf(picture, upperLeft, qGreen) > meanOf(picture, upperLeft, qRed) + 5);
    QVERIFY(meanOf(picture, upperLeft, qGreen) > meanOf(picture, upperLeft, qBlue) + 5);
    const QRect topCentre(700, 20, 200, 120);
    QVERIFY(meanOf(picture, topCentre, qRed) > meanOf(picture, topCentre, qGreen) + 10);
    QVERIFY(meanOf(picture, topCentre, qGreen) > meanOf(picture, topCentre, qBlue) + 10);
    const QRect topRight(1500, 0, 100, 100);
    QVERIFY(meanOf(picture, topRight, qRed) < 12); // faded to black
    QVERIFY(meanOf(picture, topRight, qGreen) < 12);
    QVERIFY(meanOf(picture, topRight, qBlue) < 12);
    const QRect rightEdge(1560, 0, 40, 1200);
    QVERIFY(meanOf(picture, rightEdge, qRed) < 12);
    QVERIFY(meanOf(picture, rightEdge, qGreen) < 12);
    QVERIFY(meanOf(picture, rightEdge, qBlue) < 12);
    const QRect bottomLeft(40, 1080, 160, 100);
    QVERIFY(meanOf(picture, bottomLeft, qBlue) > meanOf(picture, bottomLeft, qRed) + 20);
    // Still a dark picture: only the light along the top is bright.
    const QRect lowerHalf(0, 600, 1600, 600);
    QVERIFY(meanOf(picture, lowerHalf, qRed) < 80);
    QVERIFY(meanOf(picture, lowerHalf, qGreen) < 80);
    QVERIFY(meanOf(picture, lowerHalf, qBlue) < 80);
}

void TestJpegImage::blackTextCanBeReadAlongTheTopLeft()
{
    // The player's name, in black, lies over the picture's top left: over the top 9 % of
    // its height and the left 60 % of its width, black text must reach a contrast of 4.5:1
    // on at least 95 % of the pixels and 3:1 on every one.
    const QImage picture = DecodeJpeg(background());
    // The loop below reads pixels by fixed coordinates, so the size has to be right first.
    QCOMPARE(picture.size(), QSize(1600, 1200));
    // Multiplying before dividing keeps the integers exact: 960 × 108 pixels, 103680 in all, of
    // which 98496 must reach 4.5:1.
    const QRect underTheName(0, 0, 1600 * 60 / 100, 1200 * 9 / 100);
    int readable = 0;
    // Starts at the highest contrast there is, so the first pixel below it takes over.
    double lowest = 21;
    for (int y = underTheName.top(); y <= underTheName.bottom(); ++y)
        for (int x = underTheName.left(); x <= underTheName.right(); ++x) {
            const double contrast = contrastWithBlack(picture.pixel(x, y));
            readable += contrast >= 4.5;
            lowest = std::min(lowest, contrast);
        }
    const double share = double(readable) / (underTheName.width() * underTheName.height());
    qInfo("contrast of black text: 4.5:1 or more on %.2f %% of the pixels, lowest %.2f:1", 100 * share, lowest);
    QVERIFY(share >= 0.95);
    QVERIFY(lowest >= 3.0);
}

void TestJpegImage::damagedStreamIsRefused_data()
{
    const QByteArray jpeg = background();
    // 0xC0 marks a baseline frame header and 0xDA the start of a scan. A progressive background
    // would have another frame marker, and the check below would stop the test before any row is
    // made.
    const qsizetype frame = markerAt(jpeg, 0xC0);
    const qsizetype scan = markerAt(jpeg, 0xDA);
    QVERIFY(frame > 0 && scan > frame);
    // A segment's length counts its own two bytes but not the marker's two, so a length of 12 puts
    // the compressed data at scan + 14.
    const qsizetype scanData = scan + 2 + BigU16(jpeg, scan + 2);

    QByteArray flipped = jpeg;
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 64; ++i)
        flipped[i] = char(~flipped[i]);
    QByteArray garbage = jpeg;
    // The first byte becomes 0x5A, where a JPEG stream has to begin with 0xFF.
    for (int i = 0; i < 64; ++i)
        garbage[i] = char(0x5A ^ i);

    QTest::addColumn<QByteArray>("stream");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("start-of-image marker only") << jpeg.left(2);
    QTest::newRow("truncated in the JFIF header") << jpeg.left(11);
    // The frame header holds marker (2 bytes), length (2), precision (1), height (2), then width.
    // Cutting at frame + 7 keeps the height and loses the width.
    QTest::newRow("truncated in the frame header") << jpeg.left(frame + 7);
    QTest::newRow("truncated at the start of the scan") << jpeg.left(scanData);
    QTest::newRow("truncated a quarter into the scan") << jpeg.left(scanData + (jpeg.size() - scanData) / 4);
    QTest::newRow("truncated halfway") << jpeg.left(jpeg.size() / 2);
    // All the compressed data is still there; even so the stream must be refused.
    QTest::newRow("end-of-image marker missing") << jpeg.left(jpeg.size() - 2);
    QTest::newRow("garbage header") << garbage;
    QTest::newRow("text, not a picture") << QByteArray("Pelvar är ett brädspel för två.");
    QTest::newRow("64 bytes flipped in the middle") << flipped;
    // The width is the two bytes at frame + 7 and frame + 8. JPEG stores its numbers high byte
    // first, but the values patched in here are single bytes or all ones, so byte order plays no
    // part.
    QTest::newRow("frame of width 0") << Patched(Patched(jpeg, frame + 7, 0, 1), frame + 8, 0, 1);
    // Four bytes from frame + 5 cover height and width together.
    QTest::newRow("frame of 65535 × 65535") << Patched(jpeg, frame + 5, 0xFFFFFFFF, 4);
    QTest::newRow("frame header length beyond the stream") << Patched(jpeg, frame + 2, 0xFFFF, 2);
    // The byte at scan + 5 is the first component's number in the scan header, after marker,
    // length and component count.
    QTest::newRow("scan of an unknown component") << Patched(jpeg, scan + 5, 9, 1);
}

void TestJpegImage::damagedStreamIsRefused()
{
    QFETCH(QByteArray, stream);
    QString error;
    const QImage picture = DecodeJpeg(stream, &error);
    QVERIFY(picture.isNull());
    QVERIFY(!error.isEmpty());
}

void TestJpegImage::unreadablePictureIsReportedInOneLine()
{
    QTemporaryFile damaged;
    QVERIFY(damaged.open());
    damaged.write(background().left(5000));
    // Closing writes out what is buffered, so the loader, which opens the file by name, finds all
    // 5000 bytes.
    damaged.close();
    // Has to be announced before the call that warns; the test fails if the message does not come.
    // The .+ stands for the temporary file's name, which changes from run to run.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^pelvar: cannot read the picture .+: Premature end of JPEG file$"));
    QVERIFY(LoadJpegPicture(damaged.fileName()).isNull());

    // The reason after the name is left open, but [^\n]+ up to the end holds it to one line.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^pelvar: cannot read the picture :/missing\\.jpg: [^\\n]+$"));
    QVERIFY(LoadJpegPicture(QStringLiteral(":/missing.jpg")).isNull());
}

// Runs on a QCoreApplication without a display. A test that needs a QPixmap would have to switch
// to QTEST_MAIN.
QTEST_GUILESS_MAIN(TestJpegImage)
#include "tst_jpegimage.moc"
