// tst_hostilenames.cpp: names of any content, typed or pasted into the real name prompt, kept and shown as the plain text they are.
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"

#include <QClipboard>

using UserInput::click;
using UserInput::key;
using UserInput::type;
using namespace MainWindowTesting;

namespace {

enum class Entry { Typed, Pasted, Offered };

QString tenThousandCharacters()
{
    QString text;
    text.reserve(10'000);
    for (int i = 0; i < 10'000; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

// Puts `name` into the focused name field the way the row says; the offered name is
// already in the field and is only confirmed.
void enterName(Entry entry, const QString& name)
{
    switch (entry) {
    case Entry::Typed:
        key(Qt::Key_Delete); // the offered name is selected
        type(name);
        break;
    case Entry::Pasted:
        QApplication::clipboard()->setText(name);
        key(Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Offered:
        break;
    }
}

// The columns of the label's picture that carry ink.
int inkWidth(const QImage& picture)
{
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right < left ? 0 : right - left + 1;
}

} // namespace

class TestHostileNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void namesAreKeptAndShownVerbatim_data();
    void namesAreKeptAndShownVerbatim();
    void markupShowsItsCharacters_data();
    void markupShowsItsCharacters();
    void longNameRunsUnderTheButtons();

private:
    // A new game on a fresh window: the blue name entered as given, red keeps "Anna".
    void startFirstGame(Entry entry, const QString& blue);
    // "Nytt spel" after a finished game: blue keeps the offered name, red is entered.
    void startNextGame(Entry entry, const QString& red);
    void clickCell(int row, int column);
    QImage labelPicture() { return m_window->lblPlayer->grab().toImage(); }

    static EnterName enterFor(int player, Entry entry);

    std::unique_ptr<TmainFrm> m_window;
    NewGameSeen m_seen; // the prompts of every game on the window, in order
};

void TestHostileNames::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
}

void TestHostileNames::cleanup()
{
    m_window.reset();
    m_seen = {};
}

// Only the named player's prompt takes the name the row's way; the other is confirmed as offered.
EnterName TestHostileNames::enterFor(int player, Entry entry)
{
    return [player, entry](int prompt, const QString& name) {
        if (prompt == player)
            enterName(entry, name);
    };
}

void TestHostileNames::startFirstGame(Entry entry, const QString& blue)
{
    RedName = QStringLiteral("Anna");
    StartHooks hooks;
    hooks.seen = &m_seen;
    hooks.enter = enterFor(0, entry);
    startShown(m_window, blue, QString(), [](ToptionsFrm* dialog) { click(dialog->btnOK); }, hooks);
}

void TestHostileNames::startNextGame(Entry entry, const QString& red)
{
    QVERIFY(!GameActive); // a finished game asks no question
    ModalDriver driver;
    expectNewGame(driver, m_window.get(), QString(), red, &m_seen, {}, enterFor(1, entry));
    UserInput::click(m_window->btnNewGame);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
}

void TestHostileNames::clickCell(int row, int column)
{
    ClickCell(*m_window->playdesk, row, column);
}

void TestHostileNames::namesAreKeptAndShownVerbatim_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");

    const QString longName = tenThousandCharacters();
    const QString astral = QString::fromUtf8("😀𝔘");
    const QString arabic = QString::fromUtf8("مرحبا يا عالم");
    const QString hebrew = QString::fromUtf8("שלום עולם");
    const QString combining = QStringLiteral("e") + QChar(0x0301) + QStringLiteral("n") + QChar(0x0308);
    const QString controls = QStringLiteral("a\tb") + QChar(0x01) + QStringLiteral("c") + QChar(0x7f);

    QTest::newRow("empty") << Entry::Typed << QString() << QString();
    QTest::newRow("10,000 characters pasted") << Entry::Pasted << longName << longName;
    QTest::newRow("10,000 characters offered again") << Entry::Offered << longName << longName;
    QTest::newRow("emoji and astral letter typed") << Entry::Typed << astral << astral;
    QTest::newRow("emoji and astral letter pasted") << Entry::Pasted << astral << astral;
    QTest::newRow("Arabic typed") << Entry::Typed << arabic << arabic;
    QTest::newRow("Hebrew pasted") << Entry::Pasted << hebrew << hebrew;
    QTest::newRow("mixed directions") << Entry::Typed << QString(QStringLiteral("Anna ") + hebrew + QStringLiteral(" 12"))
                                      << QString(QStringLiteral("Anna ") + hebrew + QStringLiteral(" 12"));
    QTest::newRow("combining marks") << Entry::Typed << combining << combining;
    QTest::newRow("bold markup") << Entry::Typed << QStringLiteral("<b>x</b>") << QStringLiteral("<b>x</b>");
    QTest::newRow("image markup") << Entry::Typed << QStringLiteral("<img src=x>") << QStringLiteral("<img src=x>");
    QTest::newRow("ampersands") << Entry::Typed << QStringLiteral("&&&") << QStringLiteral("&&&");
    QTest::newRow("entity") << Entry::Pasted << QStringLiteral("&lt;&amp;") << QStringLiteral("&lt;&amp;");
    // Kept as pasted; the label draws it on one line.
    QTest::newRow("pasted line break") << Entry::Pasted << QStringLiteral("Anna\nBerg") << QStringLiteral("Anna\nBerg");
    QTest::newRow("control characters pasted") << Entry::Pasted << controls << controls;
    QTest::newRow("markup and emoji offered") << Entry::Offered << QString(QStringLiteral("<i>y</i> ") + astral)
                                              << QString(QStringLiteral("<i>y</i> ") + astral);
}

// Each name is stored as entered, offered back whole by the next game's prompt, and shown
// in the player label and the winner's line exactly.
void TestHostileNames::namesAreKeptAndShownVerbatim()
{
    QFETCH(Entry, entry);
    QFETCH(QString, name);
    QFETCH(QString, stored);

    BlueName = entry == Entry::Offered ? name : QStringLiteral("Förra");
    startFirstGame(entry, name);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_seen.confirmed.value(0), stored);
    QCOMPARE(BlueName.size(), stored.size());
    QCOMPARE(BlueName, stored);
    QCOMPARE(RedName, QStringLiteral("Anna"));
    QCOMPARE(m_window->lblPlayer->text(), stored);
    m_window->grab(); // paints the label with it

    // Blue wins along the bottom row; red's replies go along the top.
    const int replies[] = {9, 8, 7};
    for (int move = 0; move < 3; ++move) {
        clickCell(9, 1 + move);
        QCOMPARE(m_window->lblPlayer->text(), QStringLiteral("Anna"));
        clickCell(1, replies[move]);
        QCOMPARE(m_window->lblPlayer->text(), stored);
    }
    clickCell(9, 4);
    QVERIFY(!GameActive);
    QCOMPARE(m_window->lblPlayer->text(), QStringLiteral("Vinnare: ") + stored + QStringLiteral(" (blå)"));
    m_window->grab();

    // The next game offers the stored name back; red now takes the same name and wins.
    if (entry == Entry::Offered)
        RedName = name;
    startNextGame(entry, name);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_seen.defaults.value(2), stored);
    QCOMPARE(BlueName, stored);
    QCOMPARE(RedName, stored);
    QCOMPARE(m_window->lblPlayer->text(), stored);
    for (int move = 1; move <= 4; ++move) {
        clickCell(9, 2 * move - 1);
        QCOMPARE(m_window->lblPlayer->text(), stored);
        clickCell(1, move);
        if (move < 4)
            QCOMPARE(m_window->lblPlayer->text(), stored);
    }
    QVERIFY(!GameActive);
    QCOMPARE(m_window->lblPlayer->text(), QStringLiteral("Vinnare: ") + stored + QStringLiteral(" (röd)"));
    m_window->grab();
}

void TestHostileNames::markupShowsItsCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("single");
    QTest::addColumn<double>("atLeast");

    // Interpreted, the markup would show one (bold) "x", or an image, or fewer ampersands.
    QTest::newRow("bold markup") << "<b>x</b>" << "x" << 4.0;
    QTest::newRow("image markup") << "<img src=x>" << "x" << 4.0;
    QTest::newRow("paragraph markup") << "<p>x</p>" << "x" << 4.0;
    QTest::newRow("entity") << "&amp;" << "&" << 3.0;
    QTest::newRow("mnemonic ampersands") << "&&&" << "&" << 2.5;
}

// The label draws the name's characters, compared by the width of the ink they leave.
void TestHostileNames::markupShowsItsCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, single);
    QFETCH(double, atLeast);

    BlueName = QStringLiteral("Förra");
    startFirstGame(Entry::Typed, single);
    if (QTest::currentTestFailed())
        return;
    const int singleInk = inkWidth(labelPicture());
    QVERIFY(singleInk > 0);

    // Blue wins in a column; the next game gives red the markup, shown once blue has moved.
    for (int row = 9; row >= 6; --row) {
        clickCell(row, 1);
        if (row > 6)
            clickCell(row, 9);
    }
    QVERIFY(!GameActive);
    startNextGame(Entry::Typed, name);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(RedName, name);
    clickCell(9, 5);
    QCOMPARE(m_window->lblPlayer->text(), name);
    const int markupInk = inkWidth(labelPicture());
    QVERIFY2(markupInk >= atLeast * singleInk,
             qPrintable(QStringLiteral("\"%1\" leaves %2 pixels of ink, \"%3\" %4").arg(name).arg(markupInk).arg(single).arg(singleInk)));
}

// The player label lies beneath the buttons: a name far wider than the screen runs under
// them and leaves their faces as they were.
void TestHostileNames::longNameRunsUnderTheButtons()
{
    BlueName = QString();
    startFirstGame(Entry::Typed, QStringLiteral("A"));
    if (QTest::currentTestFailed())
        return;
    TFlatButton* const buttons[] = {m_window->btnNewGame, m_window->btnOptions, m_window->btnScenario,
                                    m_window->btnAbout, m_window->btnExit};
    auto faces = [&] {
        const QImage shown = m_window->grab().toImage();
        QList<QImage> pictures;
        for (TFlatButton* button : buttons)
            pictures << shown.copy(button->geometry());
        return pictures;
    };
    const QList<QImage> before = faces();

    // A name of heavy letters, through the real prompt, during a running game.
    const QString longName = QStringLiteral("WM").repeated(5'000);
    ModalDriver driver;
    expectQuestion(driver, "Nytt spel", Answer::Yes);
    expectNewGame(driver, m_window.get(), longName, QString(), nullptr, {}, enterFor(0, Entry::Pasted));
    UserInput::click(m_window->btnNewGame);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(BlueName, longName);
    QCOMPARE(m_window->lblPlayer->text(), longName);
    for (TFlatButton* button : buttons)
        QVERIFY2(m_window->lblPlayer->geometry().intersects(button->geometry()), qPrintable(button->objectName()));

    const QList<QImage> after = faces();
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(after[i] == before[i], qPrintable(buttons[i]->objectName()));

    // Were the label on top, its letters would show on the buttons: the comparison sees them.
    m_window->lblPlayer->raise();
    const QList<QImage> covered = faces();
    int changed = 0;
    for (int i = 0; i < before.size(); ++i)
        changed += covered[i] != before[i] ? 1 : 0;
    QCOMPARE(changed, before.size());
}

QTEST_MAIN(TestHostileNames)
#include "tst_hostilenames.moc"
