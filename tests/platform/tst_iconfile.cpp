// tst_iconfile.cpp: the icon file read into pictures and a QIcon, and damaged icon files.
#include "AppResources.h"
#include "FileBytes.h"
#include "IconFile.h"

#include <QtTest>

namespace {

constexpr int IconSizes[] = {256, 48, 32, 24, 16};

QByteArray mainIcon()
{
    return ReadBytes(QString::fromLatin1(MainIconResource));
}

qsizetype entryOffset(const QByteArray& ico, int index)
{
    return U32(ico, 6 + 16 * index + 12);
}

// Mean difference per channel, alpha included, between two pictures of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                 + std::abs(qAlpha(p) - qAlpha(q));
        }
    return sum / (4.0 * a.width() * a.height());
}

} // namespace

class TestIconFile : public QObject {
    Q_OBJECT
private slots:
    void readsFivePicturesInOrder();
    void largestPictureShowsTheTwoSquares();
    void everySizeShowsTheSamePicture_data();
    void everySizeShowsTheSamePicture();
    void bitmapWithoutAlphaTakesTheAndMask();
    void applicationIconOffersEverySize_data();
    void applicationIconOffersEverySize();
    void damagedIconFileIsRefused_data();
    void damagedIconFileIsRefused();
    void unreadableIconIsReportedInOneLine();
};

void TestIconFile::readsFivePicturesInOrder()
{
    QString error;
    const QList<QImage> pictures = DecodeIconImages(mainIcon(), &error);
    QVERIFY2(pictures.size() == 5, qPrintable(error));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(pictures[i].size(), QSize(IconSizes[i], IconSizes[i]));
        QVERIFY(pictures[i].hasAlphaChannel());
    }
}

void TestIconFile::largestPictureShowsTheTwoSquares()
{
    const QImage icon = DecodeIconImages(mainIcon()).value(0);
    QCOMPARE(icon.size(), QSize(256, 256));
    // The red square at the top left: red at its top, near black at its bottom.
    const QRgb redTop = icon.pixel(30, 14);
    QVERIFY(qRed(redTop) > 230 && qGreen(redTop) < 10 && qBlue(redTop) < 10);
    const QRgb redLow = icon.pixel(30, 182);
    QVERIFY(qRed(redLow) < 20 && qAlpha(redLow) == 255);
    // The blue square over it, about a sixth of the width further down and right.
    const QRgb blueTop = icon.pixel(200, 56);
    QVERIFY(qAbs(qRed(blueTop)) < 5 && qAbs(qGreen(blueTop) - 51) < 6 && qAbs(qBlue(blueTop) - 153) < 10);
    const QRgb overlap = icon.pixel(120, 120);
    QVERIFY(qBlue(overlap) > qRed(overlap)); // the blue square lies over the red one
    // Transparent at the top right and bottom left, soft grey shadow below the blue square.
    QCOMPARE(qAlpha(icon.pixel(250, 5)), 0);
    QCOMPARE(qAlpha(icon.pixel(5, 250)), 0);
    const QRgb shadow = icon.pixel(150, 236);
    QVERIFY(qAlpha(shadow) > 20 && qAlpha(shadow) < 200);
    QVERIFY(qAbs(qRed(shadow) - 127) < 3 && qRed(shadow) == qGreen(shadow) && qGreen(shadow) == qBlue(shadow));
}

void TestIconFile::everySizeShowsTheSamePicture_data()
{
    QTest::addColumn<int>("index");
    for (int i = 1; i < 5; ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 × %1").arg(IconSizes[i]))) << i;
}

void TestIconFile::everySizeShowsTheSamePicture()
{
    QFETCH(int, index);
    const QList<QImage> pictures = DecodeIconImages(mainIcon());
    QCOMPARE(pictures.size(), 5);
    const int size = IconSizes[index];
    const QImage scaled = pictures[0]
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    const double difference = meanDifference(scaled, pictures[index]);
    const double upsideDown = meanDifference(scaled, pictures[index].mirrored(false, true));
    // Each size is drawn on its own pixel grid, so edges differ a little from the scaled
    // large picture; something else entirely, say the picture upside down, is far from it.
    QVERIFY2(difference < 16, qPrintable(QString::number(difference)));
    QVERIFY2(upsideDown > 3 * difference, qPrintable(QString::number(upsideDown)));
}

void TestIconFile::bitmapWithoutAlphaTakesTheAndMask()
{
    // Older writers leave alpha at 0 and mark transparency only in the AND mask.
    const QByteArray good = mainIcon();
    const QImage original = DecodeIconImages(good).value(4);
    QCOMPARE(original.size(), QSize(16, 16));
    QByteArray noAlpha = good;
    const qsizetype pixels = entryOffset(good, 4) + 40;
    for (int i = 0; i < 16 * 16; ++i)
        noAlpha[pixels + 4 * i + 3] = 0;
    const QImage decoded = DecodeIconImages(noAlpha).value(4);
    QCOMPARE(decoded.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb was = original.pixel(x, y);
            QCOMPARE(qAlpha(decoded.pixel(x, y)), qAlpha(was) == 0 ? 0 : 255);
            if (qAlpha(was) != 0)
                QCOMPARE(qRgb(qRed(decoded.pixel(x, y)), qGreen(decoded.pixel(x, y)), qBlue(decoded.pixel(x, y))),
                         qRgb(qRed(was), qGreen(was), qBlue(was)));
        }
}

void TestIconFile::applicationIconOffersEverySize_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 5; ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 × %1").arg(IconSizes[i]))) << i;
}

void TestIconFile::applicationIconOffersEverySize()
{
    QFETCH(int, index);
    const QIcon icon = ApplicationIcon();
    QVERIFY(!icon.isNull());
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize> {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {256, 256}}));
    // The icon hands back the picture of that size from the file, not another one scaled.
    // A pixmap holds premultiplied colours, whose rounding varies with the processor's
    // instructions, so the decoded picture takes the same way into a pixmap before comparing.
    const int size = IconSizes[index];
    const QImage decoded = DecodeIconImages(mainIcon()).value(index);
    QCOMPARE(decoded.size(), QSize(size, size));
    QCOMPARE(icon.pixmap(size).toImage(), QPixmap::fromImage(decoded).toImage());
}

void TestIconFile::damagedIconFileIsRefused_data()
{
    const QByteArray good = mainIcon();
    QVERIFY(good.size() > 1000);
    const qsizetype png = entryOffset(good, 0);
    const qsizetype bmp = entryOffset(good, 2); // the 32 × 32 picture
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("shorter than its header") << good.left(4);
    QTest::newRow("a pointer, not an icon") << Patched(good, 2, 2, 2);
    QTest::newRow("no picture listed") << Patched(good, 4, 0, 2);
    QTest::newRow("directory cut short") << good.left(6 + 16 * 3);
    QTest::newRow("more pictures listed than there are") << Patched(good, 4, 4000, 2);
    QTest::newRow("picture offset past the end") << Patched(good, 6 + 16 * 2 + 12, good.size() + 1, 4);
    QTest::newRow("picture offset wrapping around") << Patched(good, 6 + 16 * 2 + 12, 0xFFFFFFFF, 4);
    QTest::newRow("picture length past the end") << Patched(good, 6 + 16 * 4 + 8, good.size(), 4);
    QTest::newRow("file cut in the last picture") << good.left(good.size() - 10);
    QTest::newRow("PNG data scrambled") << Patched(good, png + 100, 0xDEADBEEF, 4);
    QTest::newRow("PNG claiming 65535 × 65535") << Patched(Patched(good, png + 16, 0xFFFF0000, 4), png + 20, 0xFFFF0000, 4);
    QTest::newRow("PNG smaller than the directory says") << Patched(good, 6, 200, 2);
    QTest::newRow("bitmap header size 0") << Patched(good, bmp, 0, 4);
    QTest::newRow("bitmap of 24 bits per pixel") << Patched(good, bmp + 14, 24, 2);
    QTest::newRow("compressed bitmap") << Patched(good, bmp + 16, 1, 4);
    QTest::newRow("bitmap height not doubled") << Patched(good, bmp + 8, 32, 4);
    QTest::newRow("bitmap wider than 256") << Patched(good, bmp + 4, 100000, 4);
    QTest::newRow("bitmap unlike the directory's size") << Patched(good, 6 + 16 * 2, 30, 1);
    QTest::newRow("bitmap palette past the end") << Patched(good, bmp + 32, 0x40000000, 4);
}

void TestIconFile::damagedIconFileIsRefused()
{
    QFETCH(QByteArray, file);
    QString error;
    QVERIFY(DecodeIconImages(file, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

void TestIconFile::unreadableIconIsReportedInOneLine()
{
    QTemporaryFile damaged;
    QVERIFY(damaged.open());
    damaged.write(mainIcon().left(100));
    damaged.close();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^pelvar: cannot read the icon .+: picture 1: lies outside the file$"));
    QVERIFY(LoadIconFile(damaged.fileName()).isNull());
}

QTEST_MAIN(TestIconFile)
#include "tst_iconfile.moc"
