// tst_portaltimings.cpp: the double-click time and cursor blink of a Wayland desktop, read
// from a settings portal on a private session bus: GNOME's three keys, either wrapping of the
// value, values of the wrong type, a portal without them or none at all, and changes.
#include "PortalTimings.h"

#include "FakeSettingsPortal.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString Interface = QStringLiteral("org.gnome.desktop.interface");
const QString Mouse = QStringLiteral("org.gnome.desktop.peripherals.mouse");
const QString Blink = QStringLiteral("org.gnome.desktop.interface cursor-blink");
const QString BlinkTime = QStringLiteral("org.gnome.desktop.interface cursor-blink-time");
const QString DoubleClick = QStringLiteral("org.gnome.desktop.peripherals.mouse double-click");

// A setting as a number for comparing: -1 where the portal gave none.
int number(const std::optional<int>& value)
{
    return value.value_or(-1);
}
int number(const std::optional<bool>& value)
{
    return value ? int(*value) : -1;
}

} // namespace

class TestPortalTimings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void readsWhatThePortalSays_data();
    void readsWhatThePortalSays();
    void followsChanges();
    void noPortalNoChange();

private:
    // Asks once the portal is set up and waits until every answer has come.
    void ask(TPortalTimings& timings);

    PrivatePortalBus m_bus;
    FakeSettingsPortal m_portal;
};

void TestPortalTimings::initTestCase()
{
    QString why;
    QVERIFY2(m_bus.Start(m_portal, why), qPrintable(why));
}

void TestPortalTimings::cleanupTestCase()
{
    m_bus.Stop();
}

void TestPortalTimings::init()
{
    QVERIFY(m_bus.Offer());
    m_portal.settings.clear();
    m_portal.doubleWrapped = false;
}

void TestPortalTimings::cleanup()
{
    m_bus.Withdraw();
}

void TestPortalTimings::ask(TPortalTimings& timings)
{
    timings.Ask();
    // Every read answered: each pending call is a child until its answer has been handled.
    QTRY_COMPARE(timings.findChildren<QObject*>().size(), 0);
}

void TestPortalTimings::readsWhatThePortalSays_data()
{
    QTest::addColumn<PortalSettings>("settings");
    QTest::addColumn<bool>("doubleWrapped");
    QTest::addColumn<int>("doubleClickMs"); // -1: none given
    QTest::addColumn<int>("blinks"); // -1: none given, else 0 or 1
    QTest::addColumn<int>("blinkMs"); // -1: none given
    QTest::newRow("the portal passes none of them on") << PortalSettings{} << false << -1 << -1 << -1;
    QTest::newRow("blinking off") << PortalSettings{{Blink, false}} << false << -1 << 0 << -1;
    QTest::newRow("GNOME's cycle") << PortalSettings{{Blink, true}, {BlinkTime, 1200}} << false << -1 << 1 << 1200;
    QTest::newRow("a long double-click time") << PortalSettings{{DoubleClick, 800}} << false << 800 << -1 << -1;
    QTest::newRow("all three, wrapped twice")
        << PortalSettings{{DoubleClick, 800}, {Blink, false}, {BlinkTime, 1200}} << true << 800 << 0 << 1200;
    QTest::newRow("values of the wrong type")
        << PortalSettings{{DoubleClick, QStringLiteral("800")}, {Blink, 0}, {BlinkTime, 1.5}} << false << -1 << -1
        << -1;
}

void TestPortalTimings::readsWhatThePortalSays()
{
    QFETCH(PortalSettings, settings);
    QFETCH(bool, doubleWrapped);
    QFETCH(int, doubleClickMs);
    QFETCH(int, blinks);
    QFETCH(int, blinkMs);
    m_portal.settings = settings;
    m_portal.doubleWrapped = doubleWrapped;
    TPortalTimings timings;
    QSignalSpy changed(&timings, &TPortalTimings::Changed);
    ask(timings);
    QCOMPARE(number(timings.Timings().doubleClickMs), doubleClickMs);
    QCOMPARE(number(timings.Timings().cursorBlinks), blinks);
    QCOMPARE(number(timings.Timings().cursorBlinkMs), blinkMs);
    // Told of each answer that gave something, and only then.
    const int given = (doubleClickMs >= 0) + (blinks >= 0) + (blinkMs >= 0);
    QCOMPARE(changed.size(), given);
}

// Blinking turned off and on again while the game runs; other keys change nothing.
void TestPortalTimings::followsChanges()
{
    TPortalTimings timings;
    QSignalSpy changed(&timings, &TPortalTimings::Changed);
    ask(timings);
    QCOMPARE(changed.size(), 0);
    m_portal.change(Interface, QStringLiteral("cursor-blink"), false);
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(number(timings.Timings().cursorBlinks), 0);
    m_portal.change(Interface, QStringLiteral("cursor-blink-timeout"), 10);
    m_portal.change(Mouse, QStringLiteral("double-click"), 2500);
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(number(timings.Timings().doubleClickMs), 2500);
    m_portal.change(Interface, QStringLiteral("cursor-blink"), true);
    QTRY_COMPARE(changed.size(), 3);
    QCOMPARE(number(timings.Timings().cursorBlinks), 1);
    QCOMPARE(number(timings.Timings().doubleClickMs), 2500);
}

// Without a portal on the bus the reads fail, quietly, and Qt's own times stay.
void TestPortalTimings::noPortalNoChange()
{
    cleanup();
    TPortalTimings timings;
    QSignalSpy changed(&timings, &TPortalTimings::Changed);
    ask(timings);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(number(timings.Timings().cursorBlinks), -1);
}

QTEST_GUILESS_MAIN(TestPortalTimings)
#include "tst_portaltimings.moc"
