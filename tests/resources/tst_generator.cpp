// tst_generator.cpp: the resource tool draws the committed pictures, the same bytes every run.
#include "FileBytes.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Committed = QStringLiteral(PELVAR_RESOURCE_DIR);

// Every file the tool writes, by path below the folder it was given.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twoRunsWriteTheSameBytes();
    void writesTheCommittedFiles_data();
    void writesTheCommittedFiles();
    void refusesAMissingFolderArgument();

private:
    QString run(const QStringList& arguments, int& exitCode);
    QTemporaryDir first, second;
    QStringList written;
};

QString TestGenerator::run(const QStringList& arguments, int& exitCode)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(PELVAR_RESOURCE_TOOL), arguments);
    if (!tool.waitForFinished(60000))
        return QStringLiteral("did not finish");
    exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromLocal8Bit(tool.readAll());
}

void TestGenerator::initTestCase()
{
    QVERIFY(first.isValid() && second.isValid());
    for (const QTemporaryDir* dir : {&first, &second}) {
        int exitCode = -1;
        const QString output = run({dir->path()}, exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
    }
    written = filesBelow(first.path());
    QVERIFY(!written.isEmpty());
}

void TestGenerator::twoRunsWriteTheSameBytes()
{
    QCOMPARE(filesBelow(second.path()), written);
    for (const QString& file : written)
        QVERIFY2(ReadBytes(first.filePath(file)) == ReadBytes(second.filePath(file)), qPrintable(file));
}

void TestGenerator::writesTheCommittedFiles_data()
{
    QTest::addColumn<QString>("file");
    for (const char* file : {"pelvar.ico", "pelvardef.cur", "pelvarfocus.cur", "background.jpg",
                             "icons/hicolor/16x16/apps/org.example.pelvar.png",
                             "icons/hicolor/24x24/apps/org.example.pelvar.png",
                             "icons/hicolor/32x32/apps/org.example.pelvar.png",
                             "icons/hicolor/48x48/apps/org.example.pelvar.png",
                             "icons/hicolor/256x256/apps/org.example.pelvar.png"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TestGenerator::writesTheCommittedFiles()
{
    QFETCH(QString, file);
    QVERIFY(written.contains(file));
    const QByteArray committed = ReadBytes(Committed + "/" + file);
    QVERIFY2(!committed.isEmpty(), qPrintable(file + " is not committed"));
    // When this fails after a change to the tool, re-create the files with tools/regenerate.sh.
    QVERIFY2(ReadBytes(first.filePath(file)) == committed, qPrintable(file + " differs from the tool's"));
}

void TestGenerator::refusesAMissingFolderArgument()
{
    int exitCode = -1;
    const QString output = run({}, exitCode);
    QCOMPARE(exitCode, 2);
    QVERIFY(output.contains("usage:"));
}

QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
