// tst_randomdamage.cpp: the icon, pointer and JPEG loaders on randomly damaged copies of the
// real files: each copy is either read whole or refused with a reason, never a crash (run it
// under AddressSanitizer). The seed is printed so that a failure can be replayed.
#include "AppResources.h"
#include "CursorFile.h"
#include "FileBytes.h"
#include "IconFile.h"
#include "JpegImage.h"
#include "ReplayNumber.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// A copy with a few bytes overwritten, a run of bytes cut out, or the tail cut off.
QByteArray damaged(const QByteArray& file, QRandomGenerator& random)
{
    QByteArray copy = file;
    const qsizetype size = copy.size();
    switch (random.bounded(3)) {
    case 0:
        for (int i = 0, n = 1 + random.bounded(4); i < n; ++i)
            copy[random.bounded(size)] = char(random.bounded(256));
        break;
    case 1: {
        const qsizetype at = random.bounded(size);
        copy.remove(at, 1 + random.bounded(qMin<qsizetype>(64, size - at)));
        break;
    }
    default:
        copy.truncate(random.bounded(size));
    }
    return copy;
}

// PELVAR_SEED when given (all 32 bits of it), else a fresh seed; printed either way.
std::optional<quint32> seed()
{
    bool refused = false;
    const std::optional<quint32> given = ReplayNumber("PELVAR_SEED", refused);
    if (refused)
        return std::nullopt;
    const quint32 value = given ? *given : QRandomGenerator::global()->generate();
    qInfo("seed %u (replay with PELVAR_SEED=%u)", value, value);
    return value;
}

} // namespace

class TestRandomDamage : public QObject {
    Q_OBJECT
private slots:
    void damagedIconIsReadOrRefused();
    void damagedPointerIsReadOrRefused();
    void damagedPictureIsReadOrRefused();
};

void TestRandomDamage::damagedIconIsReadOrRefused()
{
    const QByteArray icon = ReadBytes(QString::fromLatin1(MainIconResource));
    QVERIFY(!icon.isEmpty());
    const std::optional<quint32> start = seed();
    if (!start)
        return;
    QRandomGenerator random(*start);
    for (int i = 0; i < 400; ++i) {
        QString error;
        const QList<QImage> pictures = DecodeIconImages(damaged(icon, random), &error);
        QCOMPARE(pictures.isEmpty(), !error.isEmpty());
        for (const QImage& picture : pictures)
            QVERIFY(!picture.isNull() && picture.width() <= 256 && picture.height() <= 256);
    }
}

void TestRandomDamage::damagedPointerIsReadOrRefused()
{
    const QByteArray pointer = ReadBytes(QString::fromLatin1(BoardPointerResource));
    QVERIFY(!pointer.isEmpty());
    const std::optional<quint32> start = seed();
    if (!start)
        return;
    QRandomGenerator random(*start);
    for (int i = 0; i < 1000; ++i) {
        QString error;
        const std::optional<QCursor> cursor = DecodeCursor(damaged(pointer, random), &error);
        QCOMPARE(!cursor, !error.isEmpty());
        if (cursor) {
            const QSize size = cursor->bitmap().size();
            QCOMPARE(cursor->mask().size(), size);
            QVERIFY(cursor->hotSpot().x() < size.width() && cursor->hotSpot().y() < size.height());
        }
    }
}

void TestRandomDamage::damagedPictureIsReadOrRefused()
{
    const QByteArray jpeg = ReadBytes(QString::fromLatin1(BackgroundResource));
    QVERIFY(!jpeg.isEmpty());
    const std::optional<quint32> start = seed();
    if (!start)
        return;
    QRandomGenerator random(*start);
    for (int i = 0; i < 60; ++i) {
        QString error;
        const QImage picture = DecodeJpeg(damaged(jpeg, random), &error);
        QCOMPARE(picture.isNull(), !error.isEmpty());
    }
}

QTEST_MAIN(TestRandomDamage)
#include "tst_randomdamage.moc"
