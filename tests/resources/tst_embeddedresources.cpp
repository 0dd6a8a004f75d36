// tst_embeddedresources.cpp: a program linking `resources` finds every picture under its key,
// byte for byte the committed file.
#include "AppResources.h"
#include "FileBytes.h"

#include <QtTest>

// Reads each picture twice, once through its resource key and once from the source folder, and
// compares the two byte arrays. The data function supplies pairs of key and file name, and the
// test function runs once for each pair.
class TestEmbeddedResources : public QObject {
    Q_OBJECT
private slots:
    void embeddedUnderItsKey_data();
    void embeddedUnderItsKey();
};

void TestEmbeddedResources::embeddedUnderItsKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("file");
    QTest::newRow("MAINICON") << QString::fromLatin1(MainIconResource) << "pelvar.ico";
    QTest::newRow("PELVARDEF") << QString::fromLatin1(WindowPointerResource) << "pelvardef.cur";
    QTest::newRow("PELVARFOCUS") << QString::fromLatin1(BoardPointerResource) << "pelvarfocus.cur";
    QTest::newRow("background") << QString::fromLatin1(BackgroundResource) << "background.jpg";
}

void TestEmbeddedResources::embeddedUnderItsKey()
{
    QFETCH(QString, key);
    QFETCH(QString, file);
    const QByteArray committed = ReadBytes(QStringLiteral(PELVAR_RESOURCE_DIR "/") + file);
    // Without this check, a missing file and an empty resource could both read as empty and
    // compare equal.
    QVERIFY(!committed.isEmpty());
    QVERIFY2(QFile::exists(key), qPrintable(key));
    QCOMPARE(ReadBytes(key), committed);
}

QTEST_GUILESS_MAIN(TestEmbeddedResources)
#include "tst_embeddedresources.moc"
