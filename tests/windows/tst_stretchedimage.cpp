// tst_stretchedimage.cpp: the background view scales its picture once per size, stretched.
#include "StretchedImage.h"

#include <QTest>

namespace {
// Four quadrants of different colours, so a stretch shows where each one lands.
QImage quadrants(int width, int height)
{
    // For 160 by 120 the colours meet at x 80 and y 60: red and blue on top, green and yellow
    // below.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? (y < height / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                               : (y < height / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
    return image;
}
} // namespace

class TestStretchedImage : public QObject {
    Q_OBJECT
private slots:
    void stretchesWithoutKeepingProportions();
    void scalesOnlyWhenShownAndOncePerSize();
    void decodesFromItsSourceOnlyWhenNeededAndLetsGo();
};

void TestStretchedImage::stretchesWithoutKeepingProportions()
{
    TStretchedImage view;
    // Kept in proportion, the picture would be about 133 by 100 and could not reach both the left
    // and right sample points, 5 pixels from the edges.
    view.resize(400, 100); // 4 : 1 from a 4 : 3 picture
    view.SetPicture(quadrants(160, 120));
    const QImage shot = view.grab().toImage();
    QCOMPARE(shot.size(), QSize(400, 100));
    QCOMPARE(shot.pixel(5, 5), qRgb(255, 0, 0));
    QCOMPARE(shot.pixel(394, 5), qRgb(0, 0, 255));
    QCOMPARE(shot.pixel(5, 94), qRgb(0, 255, 0));
    QCOMPARE(shot.pixel(394, 94), qRgb(255, 255, 0));
}

void TestStretchedImage::scalesOnlyWhenShownAndOncePerSize()
{
    TStretchedImage view;
    view.SetPicture(quadrants(160, 120));
    view.resize(300, 200);
    // Two sizes before showing, yet one scaling is expected afterwards: only the final size
    // counts.
    view.resize(320, 240);
    QCOMPARE(view.ScaleCount(), 0); // hidden: nothing to show yet
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.ScaleCount(), 1);
    view.repaint();
    view.repaint();
    QCOMPARE(view.ScaleCount(), 1); // painting never scales
    view.resize(640, 480);
    // Waits, since a shown window may get its new size only through the event loop.
    QTRY_COMPARE(view.ScaleCount(), 2);
    view.repaint();
    QCOMPARE(view.ScaleCount(), 2);
}

void TestStretchedImage::decodesFromItsSourceOnlyWhenNeededAndLetsGo()
{
    // Declared before the view, so the counter the lambda refers to outlives it.
    int decoded = 0;
    TStretchedImage view;
    view.SetPictureSource([&decoded] {
        ++decoded;
        return quadrants(160, 120);
    });
    view.resize(200, 100);
    QCOMPARE(decoded, 0);
    // Grabbing a view that was never shown counts as needing the picture, so this decodes it.
    const QImage shot = view.grab().toImage();
    QCOMPARE(decoded, 1);
    QCOMPARE(shot.pixel(195, 95), qRgb(255, 255, 0));
    QVERIFY(view.Picture().isNull()); // only the scaled copy is kept
    view.grab();
    QCOMPARE(decoded, 1);
    view.resize(100, 50);
    view.grab();
    // With the full picture let go, a new size has to decode it again, while the second grab at
    // the old size did not.
    QCOMPARE(decoded, 2);
}

QTEST_MAIN(TestStretchedImage)
#include "tst_stretchedimage.moc"
