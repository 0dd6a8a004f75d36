// tst_generator.cpp: the resource tool draws the committed pictures, the same bytes every run
// and on every processor: natively and under qemu as an older x86-64 without AVX.
#include "FileBytes.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Committed = QStringLiteral(PELVAR_RESOURCE_DIR);
const QString Tool = QStringLiteral(PELVAR_RESOURCE_TOOL);
const QString Qemu = QStringLiteral(PELVAR_QEMU_X86_64);
// The tool that qemu runs; empty in the sanitizer build, which leaves emulation to the normal one.
const QString EmulatedTool = QStringLiteral(PELVAR_EMULATED_RESOURCE_TOOL);

// Every file the tool writes, by path below the folder it was given.
QStringList filesBelow(const QString& folder)
{
    // The paths are relative to the folder, so lists from different temporary folders can be
    // compared directly.
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    // A directory iterator promises no order, so the list is sorted before it is compared.
    files.sort();
    return files;
}

} // namespace

// initTestCase does the slow work: it runs the tool into two folders and, where there is an
// emulated tool, into a third under qemu. The comparing tests then read those folders and the
// shared list of written files. Qt Test calls initTestCase first and runs none of the tests if it
// fails.
class TestGenerator : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twoRunsWriteTheSameBytes();
    void writesTheCommittedFiles_data();
    void writesTheCommittedFiles();
    void olderProcessorWritesTheCommittedFiles_data();
    void olderProcessorWritesTheCommittedFiles();
    void refusesAMissingFolderArgument();

private:
    QString run(const QString& program, const QStringList& arguments, int& exitCode);
    QTemporaryDir first, second, emulated;
    QStringList written;
};

QString TestGenerator::run(const QString& program, const QStringList& arguments, int& exitCode)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // The limit is ten minutes. A program that cannot be started also ends here, and exitCode then
    // keeps the caller's value, which is why callers set it to -1 first.
    if (!tool.waitForFinished(600000))
        return QStringLiteral("did not finish");
    // After a crash the process has no meaningful exit code, so -1 stands in and cannot be taken
    // for 0 or 2.
    exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromLocal8Bit(tool.readAll());
}

void TestGenerator::initTestCase()
{
    QVERIFY(first.isValid() && second.isValid() && emulated.isValid());
    for (const QTemporaryDir* dir : {&first, &second}) {
        int exitCode = -1;
        const QString output = run(Tool, {dir->path()}, exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
    }
    // The first run sets the list that the later tests compare the other folders with.
    written = filesBelow(first.path());
    QVERIFY(!written.isEmpty());
    // The emulated folder stays empty in this case, and the data function of the older processor
    // test skips that test.
    if (EmulatedTool.isEmpty())
        return;

    // Nehalem has SSE4.2 but neither AVX nor AVX2: libjpeg and Qt take other code paths there.
    QVERIFY2(QFileInfo(Qemu).isExecutable(), "qemu-x86_64 is missing: scripts/setup.sh installs it");
    int exitCode = -1;
    const QStringList arguments {QStringLiteral("-cpu"), QStringLiteral("Nehalem"), EmulatedTool, emulated.path()};
    const QString output = run(Qemu, arguments, exitCode);
    QVERIFY2(exitCode == 0, qPrintable(output));
}

void TestGenerator::twoRunsWriteTheSameBytes()
{
    // Comparing the lists first catches a file that just one run wrote; the loop then needs the
    // names from one list alone.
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
    // Fails if the tool no longer writes a file that the table names.
    QVERIFY(written.contains(file));
    const QByteArray committed = ReadBytes(Committed + "/" + file);
    QVERIFY2(!committed.isEmpty(), qPrintable(file + " is not committed"));
    // When this fails after a change to the tool, re-create the files with tools/regenerate.sh.
    QVERIFY2(ReadBytes(first.filePath(file)) == committed, qPrintable(file + " differs from the tool's"));
}

void TestGenerator::olderProcessorWritesTheCommittedFiles_data()
{
    // A skip in the data function skips the whole test function, so no row meets the empty folder.
    if (EmulatedTool.isEmpty())
        QSKIP("qemu cannot run the sanitizer build's tool; the normal build runs it there");
    writesTheCommittedFiles_data();
}

void TestGenerator::olderProcessorWritesTheCommittedFiles()
{
    QFETCH(QString, file);
    QCOMPARE(filesBelow(emulated.path()), written);
    QVERIFY2(ReadBytes(emulated.filePath(file)) == ReadBytes(Committed + "/" + file),
             qPrintable(file + " differs from the committed one on an older processor"));
}

void TestGenerator::refusesAMissingFolderArgument()
{
    int exitCode = -1;
    const QString output = run(Tool, {}, exitCode);
    // The value 2 differs from the initial -1, so a crash, a timeout or a failed start cannot pass
    // as a refusal.
    QCOMPARE(exitCode, 2);
    QVERIFY(output.contains("usage:"));
}

QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
