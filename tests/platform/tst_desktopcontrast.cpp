// tst_desktopcontrast.cpp: the desktop's wish for high contrast, read from a settings portal on
// a private session bus: the freedesktop setting and GNOME's key, either wrapping of the value,
// a portal that lacks a setting or is missing altogether, and changes while the game runs.
#include "DesktopContrast.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr char Service[] = "org.freedesktop.portal.Desktop";
constexpr char Path[] = "/org/freedesktop/portal/desktop";

using Settings = QMap<QString, QVariant>; // "group key" to value

// The settings part of a desktop portal, answering from `settings`; `doubleWrapped` answers as
// portals before 1.18 do, a variant inside a variant.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    Settings settings;
    bool doubleWrapped = false;

    void change(const QString& group, const QString& key, const QVariant& value)
    {
        settings[group + ' ' + key] = value;
        emit SettingChanged(group, key, QDBusVariant(value));
    }

public slots:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        const auto found = settings.constFind(group + ' ' + key);
        if (found == settings.cend()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
            return {};
        }
        return doubleWrapped ? QDBusVariant(QVariant::fromValue(QDBusVariant(*found))) : QDBusVariant(*found);
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

} // namespace

class TestDesktopContrast : public QObject {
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
    // Asks once the portal is set up and waits until both answers have come.
    void ask(TDesktopContrast& contrast);

    QProcess m_bus;
    QDBusConnection m_portalConnection{QString()};
    FakePortal m_portal;
};

void TestDesktopContrast::initTestCase()
{
    m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(m_bus.waitForStarted(10000), "dbus-daemon is installed");
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
    const QString address = QString::fromLatin1(m_bus.readLine()).trimmed();
    // The game's own connection is the session bus, as on a desktop.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    m_portalConnection = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
    QVERIFY(m_portalConnection.isConnected());
    QVERIFY(m_portalConnection.registerObject(QLatin1String(Path), &m_portal,
                                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
}

void TestDesktopContrast::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    m_bus.kill();
    m_bus.waitForFinished();
}

void TestDesktopContrast::init()
{
    QVERIFY(m_portalConnection.registerService(QLatin1String(Service)));
    m_portal.settings.clear();
    m_portal.doubleWrapped = false;
}

void TestDesktopContrast::cleanup()
{
    m_portalConnection.unregisterService(QLatin1String(Service));
}

void TestDesktopContrast::ask(TDesktopContrast& contrast)
{
    contrast.Ask();
    // Both reads answered: replies and errors come back in order, so a later round trip on the
    // same connection has seen them handed over.
    QTRY_COMPARE(contrast.findChildren<QObject*>().size(), 0);
}

void TestDesktopContrast::readsWhatThePortalSays_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("doubleWrapped");
    QTest::addColumn<bool>("high");
    const QString appearance = QStringLiteral("org.freedesktop.appearance contrast");
    const QString gnome = QStringLiteral("org.gnome.desktop.a11y.interface high-contrast");
    QTest::newRow("the portal knows neither setting") << Settings{} << false << false;
    QTest::newRow("freedesktop: no preference") << Settings{{appearance, 0u}} << false << false;
    QTest::newRow("freedesktop: high contrast") << Settings{{appearance, 1u}} << false << true;
    QTest::newRow("freedesktop, wrapped twice") << Settings{{appearance, 1u}} << true << true;
    QTest::newRow("GNOME's key on") << Settings{{gnome, true}} << true << true;
    QTest::newRow("GNOME's key off") << Settings{{gnome, false}, {appearance, 0u}} << false << false;
    QTest::newRow("either is enough") << Settings{{gnome, false}, {appearance, 1u}} << false << true;
}

void TestDesktopContrast::readsWhatThePortalSays()
{
    QFETCH(Settings, settings);
    QFETCH(bool, doubleWrapped);
    QFETCH(bool, high);
    m_portal.settings = settings;
    m_portal.doubleWrapped = doubleWrapped;
    TDesktopContrast contrast;
    QSignalSpy changed(&contrast, &TDesktopContrast::HighContrastChanged);
    ask(contrast);
    QCOMPARE(contrast.HighContrast(), high);
    // Told only when it means a change from the game's own default, no high contrast.
    QCOMPARE(changed.size(), high ? 1 : 0);
    if (high)
        QCOMPARE(changed.first().first().toBool(), true);
}

// Turned on and off while the game runs; other settings change nothing.
void TestDesktopContrast::followsChanges()
{
    TDesktopContrast contrast;
    QSignalSpy changed(&contrast, &TDesktopContrast::HighContrastChanged);
    ask(contrast);
    QCOMPARE(changed.size(), 0);
    m_portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"), 1u);
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(changed.last().first().toBool(), true);
    m_portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1u);
    m_portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"), 0u);
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toBool(), false);
    QVERIFY(!contrast.HighContrast());
}

// Without a portal on the bus the reads fail, quietly, and the game keeps its look.
void TestDesktopContrast::noPortalNoChange()
{
    cleanup();
    TDesktopContrast contrast;
    QSignalSpy changed(&contrast, &TDesktopContrast::HighContrastChanged);
    ask(contrast);
    QVERIFY(!contrast.HighContrast());
    QCOMPARE(changed.size(), 0);
}

QTEST_GUILESS_MAIN(TestDesktopContrast)
#include "tst_desktopcontrast.moc"
