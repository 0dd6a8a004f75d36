// tst_desktopcontrast.cpp: the desktop's wish for high contrast, read from a settings portal on
// a private session bus: the freedesktop setting and GNOME's key, either wrapping of the value,
// a portal that lacks a setting or is missing altogether, and changes while the game runs.
#include "DesktopContrast.h"

#include "FakeSettingsPortal.h"

#include <QSignalSpy>
#include <QTest>

using Settings = PortalSettings;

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

    PrivatePortalBus m_bus;
    FakeSettingsPortal m_portal;
};

void TestDesktopContrast::initTestCase()
{
    QString why;
    QVERIFY2(m_bus.Start(m_portal, why), qPrintable(why));
}

void TestDesktopContrast::cleanupTestCase()
{
    m_bus.Stop();
}

void TestDesktopContrast::init()
{
    QVERIFY(m_bus.Offer());
    m_portal.settings.clear();
    m_portal.doubleWrapped = false;
}

void TestDesktopContrast::cleanup()
{
    m_bus.Withdraw();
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
