// tst_displaycheck.cpp: which platform the program starts on, and when it refuses to start.
#include "PlatformStart.h"

#include <QTest>

#include <algorithm>
#include <vector>

// Each row plays one start of the program: a command line and an environment go into
// PlatformStart, and the row says whether it may start, what Qt would find in its two variables
// meanwhile, and that those variables are back to the row's own values afterwards.
class TestDisplayCheck : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each row, so neither the developer's session nor an earlier row
    // decides the outcome.
    void init();
    void cleanup() { init(); }
    void startsWhereQtCan_data();
    void startsWhereQtCan();
};

namespace {
// Covers each variable that the rows set or the checks read. A row that sets another one needs it
// listed here, or its value stays for the rows after it.
const char* const startVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_IM_MODULE"};
const QString unset = QStringLiteral("(unset)");

QString variable(const char* name)
{
    // An unset variable reads as a null QString, which compares equal to an empty one, so the
    // marker is what tells "not set" from "set to nothing".
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : unset;
}
} // namespace

void TestDisplayCheck::init()
{
    for (const char* name : startVariables)
        qunsetenv(name);
}

void TestDisplayCheck::startsWhereQtCan_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE
    QTest::addColumn<QString>("refusal");         // empty: the program starts
    QTest::addColumn<QString>("platformForQt");   // QT_QPA_PLATFORM while Qt starts
    QTest::addColumn<QString>("inputMethodForQt"); // QT_IM_MODULE while Qt starts

    const QString none;
    // Nothing to show on.
    QTest::newRow("no display at all") << QStringList{} << QStringList{} << "DISPLAY is not set" << unset << unset;
    QTest::newRow("X11 chosen, DISPLAY not set") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"}
                                                 << "DISPLAY is not set" << "xcb" << unset;
    QTest::newRow("X11 with options chosen") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb:foo=1"}
                                             << "DISPLAY is not set" << "xcb:foo=1" << unset;
    // Relies on no X server answering at display 4711.
    QTest::newRow("DISPLAY names no server") << QStringList{} << QStringList{"DISPLAY=:4711"}
                                             << "cannot open display :4711" << unset << unset;
    QTest::newRow("-platform=NAME is not Qt's form") << QStringList{"-platform=offscreen"} << QStringList{}
                                                     << "DISPLAY is not set" << unset << unset;
    // Offscreen alone would start without a display, so the refusal shows that the later xcb
    // counted.
    QTest::newRow("the last -platform wins") << QStringList{"-platform", "offscreen", "-platform", "xcb"}
                                             << QStringList{} << "DISPLAY is not set" << unset << unset;
    // The refusal follows the argument, yet the variable keeps the user's offscreen: a choice on
    // the command line is not copied into the environment.
    QTest::newRow("-platform beats QT_QPA_PLATFORM") << QStringList{"-platform", "xcb"}
                                                     << QStringList{"QT_QPA_PLATFORM=offscreen"}
                                                     << "DISPLAY is not set" << "offscreen" << unset;
    // The user's choice of another platform is Qt's to report on.
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"} << QStringList{} << none << unset
                                         << unset;
    QTest::newRow("--platform offscreen") << QStringList{"--platform", "offscreen"} << QStringList{} << none
                                          << unset << unset;
    QTest::newRow("-platform after other arguments") << QStringList{"-style", "fusion", "-platform", "minimal"}
                                                     << QStringList{} << none << unset << unset;
    QTest::newRow("QT_QPA_PLATFORM offscreen") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"}
                                               << none << "offscreen" << unset;
    QTest::newRow("offscreen with options") << QStringList{}
                                            << QStringList{"QT_QPA_PLATFORM=offscreen:configfile=/x.json"} << none
                                            << "offscreen:configfile=/x.json" << unset;
    // Plain xcb without DISPLAY is refused above, but here Qt can still fall back to the next name
    // in the list.
    QTest::newRow("a list with X11 first") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb;offscreen"} << none
                                           << "xcb;offscreen" << unset;
    // Wayland: Qt's text input there needs a seat; the compose input method does not.
    QTest::newRow("wayland;xcb") << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb"} << none
                                 << "wayland;xcb" << "compose";
    QTest::newRow("-platform wayland") << QStringList{"-platform", "wayland"} << QStringList{} << none << unset
                                       << "compose";
    QTest::newRow("the user's input method stays") << QStringList{"-platform", "wayland"}
                                                   << QStringList{"QT_IM_MODULE=ibus"} << none << unset << "ibus";
    // Nobody chose a platform, so the program itself puts wayland into the variable.
    QTest::newRow("a Wayland session without X") << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-7"}
                                                 << none << "wayland" << "compose";
    // The same dead display as in the refused row above; the Wayland socket name turns the refusal
    // into a start.
    QTest::newRow("X unreachable, Wayland there") << QStringList{}
                                                  << QStringList{"DISPLAY=:4711", "WAYLAND_DISPLAY=wayland-7"}
                                                  << none << "wayland" << "compose";
}

void TestDisplayCheck::startsWhereQtCan()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, refusal);
    QFETCH(QString, platformForQt);
    QFETCH(QString, inputMethodForQt);

    for (const QString& setting : environment) {
        // Splits at the first equals sign only: QT_QPA_PLATFORM=xcb:foo=1 splits at index 15 and
        // keeps xcb:foo=1 whole as the value.
        const qsizetype equals = setting.indexOf('=');
        qputenv(setting.left(equals).toLatin1().constData(), setting.mid(equals + 1).toLocal8Bit());
    }
    std::vector<QByteArray> storage{QByteArray("pelvar")};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // Pointers are taken only after storage has its final size, and storage owns the bytes they
    // point to, so it has to outlive their use.
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    const int argc = int(argv.size());

    PlatformStart start(argc, argv.data());
    QString why;
    const bool available = start.DisplayReady(why);
    // Read between DisplayReady and QtStarted, the span in which Qt would start and look at these
    // variables.
    QCOMPARE(variable("QT_QPA_PLATFORM"), platformForQt);
    QCOMPARE(variable("QT_IM_MODULE"), inputMethodForQt);
    QCOMPARE(available, refusal.isEmpty());
    // An empty refusal is contained in any text, so for rows that start only the single-line rule
    // is tested.
    QVERIFY2(why.contains(refusal) && !why.contains('\n'), qPrintable(why));

    start.QtStarted(); // what the user set stays; what the program added goes
    for (const char* name : {"QT_QPA_PLATFORM", "QT_IM_MODULE"}) {
        const QString prefix = QString::fromLatin1(name) + '=';
        // The expected value comes from the row's own settings. For the Wayland session without X
        // neither name is found, so wayland and compose must both be gone again; with
        // QT_IM_MODULE=ibus, cutting the 13-character prefix leaves ibus, which must remain.
        const auto given = std::find_if(environment.cbegin(), environment.cend(),
                                        [&](const QString& s) { return s.startsWith(prefix); });
        QCOMPARE(variable(name), given == environment.cend() ? unset : given->mid(prefix.size()));
    }
}

// Runs on a QCoreApplication, so the test itself needs no display and loads no platform plugin.
QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
