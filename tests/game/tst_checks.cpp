// tst_checks.cpp: reads outside a position or a resource's bytes stop the program, also in
// release builds, with one line saying which check failed.
#include "ByteReader.h"
#include "Matrix.h"

#include <QProcess>
#include <QTest>

namespace {
// The out-of-range reads, each run in a child process of this test.
int readOutOfRange(const QByteArray& which)
{
    // Rows and columns are numbered from 1 to 9, so a fresh board is enough here: the position,
    // not the contents, must trip the check.
    TMatrix position;
    const QByteArray bytes("\x01\x02\x03", 3);
    const ByteReader reader(bytes);
    if (which == "row 0")
        return position(0, 5);
    if (which == "column 10")
        return position(3, 10);
    // A write goes through the same call operator as a read, so the row check has to hold for an
    // assignment too.
    if (which == "row 10, written")
        return position(10, 1) = 1;
    if (which == "the byte after the end")
        return reader.u8(3);
    // Offset 2 is still inside the three bytes, but a word there also needs byte 3. A check of the
    // offset alone would let it through.
    if (which == "a word over the end")
        return reader.u16(2);
    if (which == "a negative offset")
        return reader.u8(-1);
    // Reached when a tag matches no branch or a read did not stop. The child then exits normally
    // and the parent's comparison with CrashExit fails.
    return 0;
}
// Set by the parent for its child and looked up in main, where its presence alone turns the
// program into the child.
constexpr char ChildVariable[] = "PELVAR_CHECK_CHILD";
} // namespace

class TestChecks : public QObject {
    Q_OBJECT
private slots:
    void outOfRangeReadsAbortWithAMessage_data();
    void outOfRangeReadsAbortWithAMessage();
    void readsInsideDoNotStop();
};

void TestChecks::outOfRangeReadsAbortWithAMessage_data()
{
    QTest::addColumn<QString>("check");
    // The row names double as the commands for the child, so they must match the strings compared
    // in readOutOfRange letter for letter.
    QTest::newRow("row 0") << "row and column on the board";
    QTest::newRow("column 10") << "row and column on the board";
    QTest::newRow("row 10, written") << "row and column on the board";
    QTest::newRow("the byte after the end") << "a read inside the resource's bytes";
    QTest::newRow("a word over the end") << "a read inside the resource's bytes";
    QTest::newRow("a negative offset") << "a read inside the resource's bytes";
}

void TestChecks::outOfRangeReadsAbortWithAMessage()
{
    QFETCH(QString, check);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tag of the current data row travels to the child as the variable's value.
    environment.insert(ChildVariable, QTest::currentDataTag());
    child.setProcessEnvironment(environment);
    // The child is this same program, started without arguments; the environment alone tells it
    // what to do.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    // An ordinary exit fails here whatever its code, so a read that merely returned some value is
    // noticed.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    // The message has to be the first thing on standard error; text after the check's name is
    // allowed. The whole output is shown on failure.
    QVERIFY2(errors.startsWith("pelvar: check failed: " + check), qPrintable(errors));
}

void TestChecks::readsInsideDoNotStop()
{
    TMatrix position;
    position(9, 9) = RedPiece;
    QCOMPARE(position(9, 9), RedPiece);
    // Cell (9, 9) is also the last element of the storage, so the largest valid position uses the
    // array to its end and no further.
    QCOMPARE(position.cells.back(), RedPiece);
    const QByteArray bytes("\x01\x02\x03", 3);
    // Offset 1 is the last one where a word fits in three bytes. Bytes 0x02 and 0x03 are read low
    // byte first, giving 0x0302.
    QCOMPARE(ByteReader(bytes).u16(1), 0x0302);
}

int main(int argc, char** argv)
{
    // Has to come before the tests start. Otherwise the child would run the whole test again and
    // start children of its own.
    if (qEnvironmentVariableIsSet(ChildVariable))
        return readOutOfRange(qgetenv(ChildVariable));
    QCoreApplication application(argc, argv);
    TestChecks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_checks.moc"
