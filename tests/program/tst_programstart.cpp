// tst_programstart.cpp: the real program, started without a display, says why in one line and
// exits; on another platform the user chose it starts without one; its help, its version and a
// mistyped option are answered before it looks for a display.
#include <QFile>
#include <QProcess>
#include <QTest>

class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void withoutADisplayExitsWithOneLine_data();
    void withoutADisplayExitsWithOneLine();
    void startsOnThePlatformTheUserChose_data();
    void startsOnThePlatformTheUserChose();
    void answersTheCommandLineFirst_data();
    void answersTheCommandLineFirst();
};

namespace {
// The environment of a machine without any display.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// How many times the program's main thread has slept and woken again: each turn of its event
// loop that waited for something, the name prompt's blinking cursor among them. -1: gone.
qint64 mainThreadWakeups(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = "voluntary_ctxt_switches:";
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().toLongLong();
    }
    return -1;
}
} // namespace

void TestProgramStart::withoutADisplayExitsWithOneLine_data()
{
    QTest::addColumn<QString>("display");  // empty: not set
    QTest::addColumn<QString>("platform"); // empty: not set
    QTest::addColumn<QString>("reason");

    QTest::newRow("nothing set") << "" << "" << "DISPLAY is not set";
    QTest::newRow("X11 asked for, nothing set") << "" << "xcb" << "DISPLAY is not set";
    QTest::newRow("DISPLAY names no server") << ":4711" << "" << "cannot open display :4711";
}

void TestProgramStart::withoutADisplayExitsWithOneLine()
{
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QString, reason);
    const QString program = qEnvironmentVariable("PELVAR_EXECUTABLE");
    QVERIFY2(!program.isEmpty(), "PELVAR_EXECUTABLE names the program under test");

    QProcessEnvironment environment = withoutDisplay();
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);

    QProcess pelvar;
    pelvar.setProcessEnvironment(environment);
    pelvar.start(program, {});
    QVERIFY2(pelvar.waitForStarted(10000), qPrintable(pelvar.errorString()));
    QVERIFY2(pelvar.waitForFinished(20000), "the program is still running");

    const QString errors = QString::fromLocal8Bit(pelvar.readAllStandardError());
    QCOMPARE(pelvar.exitStatus(), QProcess::NormalExit); // no abort, no crash
    QVERIFY(pelvar.exitCode() != 0);
    QCOMPARE(pelvar.readAllStandardOutput(), QByteArray());
    QVERIFY2(errors.endsWith('\n') && errors.count('\n') == 1, qPrintable(errors));
    QVERIFY2(errors.startsWith("pelvar: ") && errors.contains(reason), qPrintable(errors));
}

void TestProgramStart::startsOnThePlatformTheUserChose_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM; empty: not set

    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << "";
    QTest::newRow("--platform offscreen") << QStringList{"--platform", "offscreen"} << "";
    QTest::newRow("QT_QPA_PLATFORM=offscreen") << QStringList{} << "offscreen";
    QTest::newRow("X11 first, then offscreen") << QStringList{} << "xcb;offscreen";
}

// The program gets past the display check, Qt loads the platform plugin, and the program
// keeps running after it has: its event loop goes on waking (the first name prompt's cursor
// blinks) several more times.
void TestProgramStart::startsOnThePlatformTheUserChose()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    const QString program = qEnvironmentVariable("PELVAR_EXECUTABLE");
    QVERIFY2(!program.isEmpty(), "PELVAR_EXECUTABLE names the program under test");

    QProcessEnvironment environment = withoutDisplay();
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    QProcess pelvar;
    pelvar.setProcessEnvironment(environment);
    pelvar.start(program, arguments);
    QVERIFY2(pelvar.waitForStarted(10000), qPrintable(pelvar.errorString()));
    const auto pluginLoaded = [&] {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pelvar.processId()));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqoffscreen");
    };
    QTRY_VERIFY_WITH_TIMEOUT(pluginLoaded() || pelvar.state() == QProcess::NotRunning, 20000);
    QVERIFY2(pelvar.state() == QProcess::Running, pelvar.readAllStandardError().constData());
    const qint64 loaded = mainThreadWakeups(pelvar.processId());
    QVERIFY(loaded >= 0);
    const auto wokenAgain = [&] { return mainThreadWakeups(pelvar.processId()) >= loaded + 4; };
    QTRY_VERIFY_WITH_TIMEOUT(wokenAgain() || pelvar.state() == QProcess::NotRunning, 10000);
    QVERIFY2(pelvar.state() == QProcess::Running, pelvar.readAllStandardError().constData());
    QVERIFY(wokenAgain());
    pelvar.kill();
    pelvar.waitForFinished(10000);
}

void TestProgramStart::answersTheCommandLineFirst_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // how standard output starts; empty: nothing printed
    QTest::addColumn<QString>("error"); // the one line on standard error, in part; empty: none

    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: pelvar [options]\n" << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "pelvar 1." << "";
    QTest::newRow("a level out of range") << QStringList{"--computer", "red", "--level", "9"} << 2 << ""
                                          << "pelvar: --level takes 1, 2 or 3, not '9'";
    QTest::newRow("an unknown option") << QStringList{"--against", "computer"} << 2 << ""
                                       << "pelvar: unknown option '--against'";
}

// Without any display: a program that went on to start would say so and exit with 1 instead.
void TestProgramStart::answersTheCommandLineFirst()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, error);
    const QString program = qEnvironmentVariable("PELVAR_EXECUTABLE");
    QVERIFY2(!program.isEmpty(), "PELVAR_EXECUTABLE names the program under test");

    QProcess pelvar;
    pelvar.setProcessEnvironment(withoutDisplay());
    pelvar.start(program, arguments);
    QVERIFY2(pelvar.waitForStarted(10000), qPrintable(pelvar.errorString()));
    QVERIFY2(pelvar.waitForFinished(20000), "the program is still running");
    const QString printed = QString::fromUtf8(pelvar.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(pelvar.readAllStandardError());
    QCOMPARE(pelvar.exitStatus(), QProcess::NormalExit);
    QCOMPARE(pelvar.exitCode(), status);
    if (output.isEmpty())
        QCOMPARE(printed, QString());
    else
        QVERIFY2(printed.startsWith(output) && printed.endsWith('\n'), qPrintable(printed));
    if (error.isEmpty())
        QCOMPARE(errors, QString());
    else
        QVERIFY2(errors.startsWith(error) && errors.endsWith('\n') && errors.count('\n') == 1, qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart.moc"
