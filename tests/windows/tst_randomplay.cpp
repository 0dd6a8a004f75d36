// tst_randomplay.cpp: thousands of random clicks, keys, shortcuts, accessible presses and dialog
// answers on the real main window, each checked against a small model of the rules.
#include "AsciiBoard.h"
#include "BoardLayout.h"
#include "Beep.h"
#include "BoardKeyboard.h"
#include "Color.h"
#include "FlatButton.h"
#include "GameState.h"
#include "GradientControl.h"
#include "BoardKeyboard.h"
#include "MainWindowTesting.h"
#include "ModalDriver.h"
#include "OffscreenOpacity.h"
#include "PelvarAccessible.h"
#include "RandomPlayAccessible.h"
#include "RandomPlayInput.h"
#include "RandomPlayModel.h"
#include "Random.h"
#include "ReplayNumber.h"
#include "Scenarios.h"
#include "StretchedImage.h"
#include "aboutWin.h"
#include "frame.h"
#include "mainWin.h"
#include "optionsWin.h"
#include "pibWin.h"
#include "pqbWin.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

using namespace RandomPlay;
using UserInput::click;
using UserInput::key;
using UserInput::type;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// The sanitizers slow every step down; fewer steps keep the suite within its time.
constexpr int defaultSteps = sanitized ? 1500 : 2500;
constexpr unsigned defaultSeeds[] = {11u, 2718u, 31415u};
// The seed that runs with accessibility switched on, last, since it stays on.
constexpr unsigned accessibleSeed = 31415u;

const QString bluePrompt = QStringLiteral("Ange namnet på den blåa spelaren:");
const QString redPrompt = QStringLiteral("Ange namnet på den röda spelaren:");
const QString abandonQuestion = QStringLiteral("Vill du avbryta aktuell omgång?");

QString describeDialog(const ToptionsFrm& dialog)
{
    return QStringLiteral("fill=%1 hor=%2 vert=%3 dp=%4 dm=%5 n=%6 \"%7\"")
        .arg(dialog.btnFill->Down())
        .arg(dialog.btnHor->Down())
        .arg(dialog.btnVert->Down())
        .arg(dialog.btnDP->Down())
        .arg(dialog.btnDM->Down())
        .arg(dialog.btnN->Tag)
        .arg(dialog.btnN->Caption());
}

QString listed(const QList<int>& values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(' '));
}

TColor colourOf(int code)
{
    return code == 1 ? clNavy : code == 2 ? clMaroon : clBlack;
}

struct Stats {
    int steps = 0;
    int clicks = 0;
    int moves = 0;
    int refused = 0;
    int wins = 0;
    int newGames = 0;
    int scenarios = 0;
    int optionDialogs = 0;
    int reopened = 0;
    int pictureChecks = 0;
    int boardKeys = 0;
    int shortcuts = 0;
    int accessiblePresses = 0;
    int disturbances = 0;
};

// How the next button is pressed.
enum Press { Click, DoubleClick, KeyOnButton, ShortcutKey, AccessiblePress };

// One seed's game: the window, the model, the random source and what happened.
class Player {
public:
    Player(unsigned seed, int steps, bool accessible)
        : m_rng(seed)
        , m_seed(seed)
        , m_steps(steps)
        , m_accessible(accessible)
    {
    }
    ~Player() { delete m_window.data(); }

    void run();

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return pick(100) < percent; }
    void note(const QString& what);
    void dumpRecent() const;

    void openWindow();
    void verifyAgreement(bool picture);
    void verifyFinishedDriver(const ModalDriver& driver);

    QPoint randomFramePoint();
    QString randomName();
    void clickBoard(bool twice);
    void clickBoardOnce() { clickBoard(false); }
    void doubleClickBoard() { clickBoard(true); }
    void pressNewGame();
    void pressOptions();
    void pressScenario();
    void pressAbout();
    void pressQuit();
    void closeFromSystem();
    void waitForClose(QPointer<TmainFrm> guard, const QString& how);
    void pressButton(TFlatButton* button);
    void pressKey();
    void pressBoardKey();
    void pressBoardKey(const BoardKeyPress& key);
    void pressShortcut();
    void pressAccessibly();
    void pressCellAccessibly(int row, int column);
    void pressButtonAs(TFlatButton* button);
    void disturb(const QString& when);
    void beforeAnswer(QWidget* dialog);
    void focusBoardBy(bool key);
    void countClaim(int beepsBefore, bool wasActive);
    QString replayLine() const;

    // `busyAfterYes`: a "Ja" leads on to more of the handler (another dialog, the fade-out).
    bool queueQuestion(ModalDriver& driver, const QString& caption, const QString& question, bool busyAfterYes);
    QString queueNamePrompt(ModalDriver& driver, const QString& prompt, const QString& current);
    void queueOptions(ModalDriver& driver);
    void queueNewGameSequence(ModalDriver& driver);
    void verifyBoardPlacement();

    std::mt19937 m_rng;
    unsigned m_seed;
    int m_steps;
    bool m_accessible;
    Model m_model;
    QPointer<TmainFrm> m_window;
    TGradientControl* m_cells[10][10] = {};
    // Which of the window's controls holds the keyboard focus: null, the board or a button.
    QPointer<QWidget> m_focus;
    // How the next button is pressed, and with KeyOnButton, the key.
    Press m_press = Click;
    int m_pressKey = 0;
    // A double-click's second press, due while the first click's dialog is up.
    QPointer<TFlatButton> m_pressBehindDialog;
    std::deque<QString> m_recent;
    Stats m_stats;

    // What the dialogs showed while they were answered, against what the model expected.
    QStringList m_seen;
    QStringList m_expected;
    // Dialogs that presses opened where nothing may open.
    QStringList m_strays;
};

void Player::note(const QString& what)
{
    m_recent.push_back(QStringLiteral("step %1: %2").arg(m_stats.steps).arg(what));
    if (m_recent.size() > 40)
        m_recent.pop_front();
}

void Player::dumpRecent() const
{
    qInfo("seed %u failed at step %d; replay with %s. Last steps:", m_seed, m_stats.steps,
          qPrintable(replayLine()));
    for (const QString& line : m_recent)
        qInfo("  %s", qPrintable(line));
    for (const QString& stray : m_strays)
        qInfo("dialog opened where nothing may open: %s", qPrintable(stray));
    qInfo("board now:\n%s", qPrintable(DrawBoard(Board)));
}

QString Player::replayLine() const
{
    return QStringLiteral("PELVAR_SEED=%1 PELVAR_STEPS=%2 PELVAR_ACCESSIBLE=%3").arg(m_seed).arg(m_steps).arg(int(m_accessible));
}

// What a step does, by a roll of 0..999: each action takes the rolls below its bound.
struct Action {
    int upTo;
    void (Player::*run)();
};

void Player::run()
{
    static constexpr Action actions[] = {
        {10, &Player::pressNewGame},   {30, &Player::pressOptions},    {45, &Player::pressScenario},
        {55, &Player::pressAbout},     {60, &Player::pressQuit},       {61, &Player::closeFromSystem},
        {90, &Player::pressKey},       {120, &Player::pressShortcut},  {150, &Player::pressAccessibly},
        {330, &Player::pressBoardKey}, {390, &Player::doubleClickBoard}, {1000, &Player::clickBoardOnce},
    };
    QElapsedTimer clock;
    clock.start();
    m_model.beeps = BeepCount();
    m_model.winner = Winner;
    m_model.blueName = BlueName;
    m_model.redName = RedName;
    // The game's own random numbers (the board's place, the scenario) replay with the seed too.
    MakeRandomReplayable(m_seed);
    if (m_accessible)
        QVERIFY2(switchAccessibilityOn(), "accessibility stays off");
    note(QStringLiteral("open the window"));
    openWindow();
    if (QTest::currentTestFailed())
        return dumpRecent();

    for (m_stats.steps = 1; m_stats.steps <= m_steps; ++m_stats.steps) {
        // Mostly moves, so that games run long enough to be won; the buttons now and then;
        // quitting, which costs two fades, rarely.
        const int roll = pick(1000);
        m_press = chance(10) ? DoubleClick : Click;
        const Action* action = std::begin(actions);
        while (roll >= action->upTo)
            ++action;
        (this->*action->run)();
        if (QTest::currentTestFailed())
            return dumpRecent();
        verifyAgreement(m_stats.steps % 10 == 0);
        if (QTest::currentTestFailed())
            return dumpRecent();
    }
    m_stats.steps = m_steps;
    qInfo("seed %u: %d steps in %lld ms: %d clicks, %d board keys, %d shortcuts, %d accessible "
          "presses, %d presses where nothing may happen, %d moves, %d refused, %d wins, %d new games, "
          "%d scenarios, %d option dialogs, %d windows reopened, %d pictures compared%s",
          m_seed, m_stats.steps, static_cast<long long>(clock.elapsed()), m_stats.clicks, m_stats.boardKeys,
          m_stats.shortcuts, m_stats.accessiblePresses, m_stats.disturbances, m_stats.moves,
          m_stats.refused, m_stats.wins, m_stats.newGames, m_stats.scenarios, m_stats.optionDialogs,
          m_stats.reopened, m_stats.pictureChecks,
          m_accessible ? qPrintable(QStringLiteral(", %1 accessibility events").arg(accessibilityUpdates())) : "");

    // A run that never got anywhere would prove nothing.
    QVERIFY2(m_stats.moves > m_steps / 20, "too few moves were accepted");
    QVERIFY2(m_stats.refused > 0, "no move was refused");
    QVERIFY2(m_stats.wins > 0, "no game was won");
    QVERIFY2(m_stats.scenarios > 0, "no scenario was started");
    QVERIFY2(m_stats.boardKeys > 0 && m_stats.shortcuts > 0 && m_stats.accessiblePresses > 0,
             "keys, shortcuts or accessible presses were left out");
    QVERIFY2(m_stats.disturbances > 0, "nothing was pressed where nothing may happen");
    if (m_accessible)
        QVERIFY2(accessibilityUpdates() > 0, "no accessibility event was sent");
}

void Player::verifyFinishedDriver(const ModalDriver& driver)
{
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY2(m_strays.isEmpty(), qPrintable(QStringLiteral("dialogs opened where nothing may open: ") + m_strays.join(QStringLiteral("; "))));
    QCOMPARE(m_seen, m_expected);
    m_seen.clear();
    m_expected.clear();
    if (!m_window)
        return;
    QCOMPARE(m_window->findChildren<TPelvarDialog*>().size(), 0);
    // A window manager hands the activation back to the window once its dialogs close; the
    // offscreen platform has none.
    const bool active = QApplication::activeWindow() == m_window && QGuiApplication::focusWindow() == m_window->windowHandle();
    if (m_window->isVisible() && !active) {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.data()));
        // A window activated without a focused control focuses its first: the board, when shown.
        if (!m_focus && m_window->playdesk->isVisible())
            focusBoardBy(false);
    }
}

// Random names, typed: letters the players' keyboards give, spaces, and markup characters.
QString Player::randomName()
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCÅÄÖåäöé -'&<>");
    QString name;
    const int length = pick(12);
    for (int i = 0; i < length; ++i)
        name += alphabet[pick(int(alphabet.size()))];
    return name;
}

bool Player::queueQuestion(ModalDriver& driver, const QString& caption, const QString& question, bool busyAfterYes)
{
    const int way = pick(7);
    static const char* const ways[] = {"Ja clicked", "Enter on Ja", "Space on Ja", "Nej clicked",
                                       "Tab to Nej, Enter", "Escape, then Nej", "title-bar close"};
    note(QStringLiteral("  question \"%1\": %2").arg(caption, QLatin1String(ways[way])));
    m_expected << QStringLiteral("question %1: %2").arg(caption, question);
    // Right after "Ja", while its handler runs on, a shortcut or an accessible press must do nothing.
    const bool pressAfterYes = way < 3 && busyAfterYes && chance(30);
    driver.expect<TpqbFrm>(
        [this, way, caption, pressAfterYes](TpqbFrm* dialog) {
            beforeAnswer(dialog);
            m_seen << QStringLiteral("question %1: %2").arg(dialog->windowTitle(), dialog->lbl->text());
            if (pressAfterYes)
                QTimer::singleShot(0, m_window.data(), [this] { disturb(QStringLiteral("right after Ja")); });
            switch (way) {
            case 0: click(dialog->btnYes); break;
            case 1: key(Qt::Key_Return); break;
            case 2: key(Qt::Key_Space); break;
            case 3: click(dialog->btnNo); break;
            case 4:
                key(Qt::Key_Tab);
                key(Qt::Key_Return);
                break;
            case 5:
                key(Qt::Key_Escape);
                click(dialog->btnNo);
                break;
            default: dialog->close(); break;
            }
        },
        caption);
    return way < 3;
}

// Returns the name the new-game sequence stores from this prompt.
QString Player::queueNamePrompt(ModalDriver& driver, const QString& prompt, const QString& current)
{
    const int way = pick(8);
    QString typed = randomName();
    QString result;
    QString how;
    // Typing nothing leaves the offered name selected, and it stays.
    const QString typedOrOffered = typed.isEmpty() ? current : typed;
    switch (way) {
    case 0: result = current; how = QStringLiteral("Enter keeps the offered name"); break;
    case 1: result = typedOrOffered; how = QStringLiteral("typed \"%1\", Enter").arg(typed); break;
    case 2: result = typedOrOffered; how = QStringLiteral("typed \"%1\", OK clicked").arg(typed); break;
    case 3: result = current + typed; how = QStringLiteral("End, typed \"%1\", Enter").arg(typed); break;
    case 4: result = QString(); how = QStringLiteral("typed \"%1\", title-bar close").arg(typed); break;
    case 5: result = QString(); how = QStringLiteral("title-bar close"); break;
    case 6:
        typed = randomName() + QStringLiteral("\n") + randomName() + QStringLiteral("\r\n");
        result = typed; // kept as pasted
        how = QStringLiteral("pasted two lines, Enter");
        break;
    default: result = QString(); how = QStringLiteral("Delete, Enter"); break;
    }
    note(QStringLiteral("  name prompt: %1").arg(how));
    m_expected << QStringLiteral("prompt Nytt spel: %1 [%2] selected [%2] game active 0")
                      .arg(prompt, current);
    driver.expect<TpibFrm>(
        [this, way, typed](TpibFrm* dialog) {
            beforeAnswer(dialog);
            m_seen << QStringLiteral("prompt %1: %2 [%3] selected [%4] game active %5")
                          .arg(dialog->windowTitle(), dialog->lbl->text(), dialog->edit->text(),
                               dialog->edit->selectedText())
                          .arg(GameActive);
            switch (way) {
            case 0: key(Qt::Key_Return); break;
            case 1:
                type(typed);
                key(Qt::Key_Return);
                break;
            case 2:
                type(typed);
                click(dialog->btn);
                break;
            case 3:
                key(Qt::Key_End);
                type(typed);
                key(Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case 4:
                type(typed);
                dialog->close();
                break;
            case 5: dialog->close(); break;
            case 6:
                QApplication::clipboard()->setText(typed);
                key(Qt::Key_V, Qt::ControlModifier);
                key(Qt::Key_Return);
                break;
            default:
                key(Qt::Key_Delete);
                key(Qt::Key_Return, Qt::ShiftModifier);
                break;
            }
        },
        QStringLiteral("Nytt spel"));
    return result;
}

// Random toggles and N clicks, finished by OK, Enter, Space or the title bar; the model's
// settings follow. Whatever the ending, the dialog stores what it shows.
void Player::queueOptions(ModalDriver& driver)
{
    ++m_stats.optionDialogs;
    enum Control { Fill, Hor, Vert, DP, DM, N };
    // Often left as it opened, else changed by up to six clicks.
    std::vector<int> clicks(static_cast<std::size_t>(chance(40) ? 0 : 1 + pick(6)));
    for (int& control : clicks)
        control = pick(6);
    const int finish = pick(4);

    Rules& rules = m_model.rules;
    m_expected << QStringLiteral("options %1").arg(rules.describe());
    auto apply = [&rules](int control) {
        switch (control) {
        case Fill: rules.fillDown = !rules.fillDown; break;
        case Hor: rules.horizontal = !rules.horizontal; break;
        case Vert: rules.vertical = !rules.vertical; break;
        case DP: rules.diagonalPlus = !rules.diagonalPlus; break;
        case DM: rules.diagonalMinus = !rules.diagonalMinus; break;
        default: rules.rowLength = rules.rowLength >= 6 ? 4 : rules.rowLength + 1; break;
        }
    };
    for (int control : clicks)
        apply(control);
    // Enter or Space go to the control clicked last, which holds the focus; with none
    // clicked, "OK" has it and they close the dialog.
    if ((finish == 2 || finish == 3) && !clicks.empty())
        apply(clicks.back());
    static const char* const endings[] = {"OK clicked", "title-bar close", "Enter", "Space"};
    note(QStringLiteral("  options: %1 clicks, %2 -> %3")
             .arg(clicks.size())
             .arg(QLatin1String(endings[finish]), rules.describe()));

    driver.expect<ToptionsFrm>(
        [this, clicks, finish](ToptionsFrm* dialog) {
            beforeAnswer(dialog);
            m_seen << QStringLiteral("options %1").arg(describeDialog(*dialog));
            TFlatButton* const controls[] = {dialog->btnFill, dialog->btnHor, dialog->btnVert,
                                             dialog->btnDP,   dialog->btnDM,  dialog->btnN};
            for (int control : clicks)
                click(controls[control]);
            switch (finish) {
            case 0: click(dialog->btnOK); break;
            case 1: dialog->close(); break;
            default:
                key(finish == 2 ? Qt::Key_Return : Qt::Key_Space);
                if (!clicks.empty())
                    click(dialog->btnOK);
                break;
            }
        },
        QStringLiteral("Alternativ"));
}

void Player::queueNewGameSequence(ModalDriver& driver)
{
    m_model.active = false;
    m_model.rules = Rules{};
    const QString blue = queueNamePrompt(driver, bluePrompt, m_model.blueName);
    m_model.blueName = blue;
    m_model.redName = queueNamePrompt(driver, redPrompt, m_model.redName);
    queueOptions(driver);
    m_model.label = m_model.blueName;
    m_model.clear();
    m_model.redToMove = false;
    m_model.active = true;
}

void Player::verifyBoardPlacement()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(m_window->geometry(), screen);
    const QPoint at = m_window->playdesk->pos();
    QVERIFY2(BoardLayout::placeRange(screen.size()).contains(at),
             qPrintable(QStringLiteral("board at left %1, top %2").arg(at.x()).arg(at.y())));
}

void Player::openWindow()
{
    auto* window = new TmainFrm;
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_window = window;
    m_focus = nullptr;
    m_model.cursor = Cursor{};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            m_cells[r][c] = window->playdesk->findChild<TGradientControl*>(QStringLiteral("s%1%2").arg(r).arg(c));

    // The fade-in: opacity after each tick, and whether the board showed yet.
    QList<int> opacities;
    QList<bool> boardShown;
    QMetaObject::Connection watching;
    const auto stopWatching = qScopeGuard([&watching] { QObject::disconnect(watching); });
    MainWindowTesting::StartHooks hooks;
    hooks.answered = [this](const ModalDriver& driver) { verifyFinishedDriver(driver); };
    hooks.created = [&](TmainFrm& created) {
        verifyBoardPlacement();
        watching = QObject::connect(created.OpenTimer, &QTimer::timeout, &created, [this, &opacities, &boardShown, &created] {
            opacities << created.Opacity();
            boardShown << created.playdesk->isVisible();
            // Until the last tick shows the controls, nothing the player presses may act.
            if (!created.playdesk->isVisible() && chance(15))
                disturb(QStringLiteral("during the fade-in"));
        });
    };
    MainWindowTesting::startShown(*window, [this](ModalDriver& driver) { queueNewGameSequence(driver); }, hooks);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(window->playdesk->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->OpenTimer->isActive(), 1000);
    QList<int> expectedOpacities;
    QList<bool> expectedShown;
    for (int value = 10; value <= 240; value += 10) {
        expectedOpacities << value;
        expectedShown << false;
    }
    expectedOpacities << 255;
    expectedShown << true;
    QCOMPARE(listed(opacities), listed(expectedOpacities));
    QCOMPARE(boardShown, expectedShown);
    QVERIFY2(m_strays.isEmpty(), qPrintable(QStringLiteral("dialogs opened during the fade-in: ") + m_strays.join(QStringLiteral("; "))));
    focusBoardBy(false); // the board holds the focus, unseen, from the end of the fade-in
    verifyAgreement(true);
}

void Player::verifyAgreement(bool picture)
{
    if (!m_window) {
        QFAIL("the main window is gone");
        return;
    }
    QString differences;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const int expected = m_model.board[r][c];
            if (Board(r, c) != expected)
                differences += QStringLiteral("Board(%1,%2) is %3, expected %4\n").arg(r).arg(c).arg(Board(r, c)).arg(expected);
            if (m_cells[r][c]->Color1() != colourOf(expected))
                differences += QStringLiteral("s%1%2 has Color1 0x%3, expected 0x%4\n")
                                   .arg(r)
                                   .arg(c)
                                   .arg(m_cells[r][c]->Color1(), 6, 16, QLatin1Char('0'))
                                   .arg(colourOf(expected), 6, 16, QLatin1Char('0'));
        }
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    QCOMPARE(RedToMove, m_model.redToMove);
    QCOMPARE(GameActive, m_model.active);
    QCOMPARE(m_window->lblPlayer->text(), m_model.label);
    QCOMPARE(BeepCount(), m_model.beeps);
    QCOMPARE(Winner, m_model.winner);
    QCOMPARE(BlueName, m_model.blueName);
    QCOMPARE(RedName, m_model.redName);
    for (QWidget* control : {static_cast<QWidget*>(m_window->playdesk), static_cast<QWidget*>(m_window->lblPlayer),
                             static_cast<QWidget*>(m_window->btnNewGame), static_cast<QWidget*>(m_window->btnOptions),
                             static_cast<QWidget*>(m_window->btnScenario), static_cast<QWidget*>(m_window->btnAbout),
                             static_cast<QWidget*>(m_window->btnExit), static_cast<QWidget*>(m_window->lblClock)})
        QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    QCOMPARE(m_window->focusWidget(), m_focus.data());
    const TBoardKeyboard& keyboard = *m_window->playdesk->Keyboard;
    const bool cursorShown = m_model.cursor.engaged && m_focus == m_window->playdesk;
    QCOMPARE(QStringLiteral("cursor at %1,%2").arg(keyboard.Row()).arg(keyboard.Column()),
             QStringLiteral("cursor at %1,%2").arg(m_model.cursor.row).arg(m_model.cursor.column));
    QCOMPARE(keyboard.Shown(), cursorShown);
    if (m_accessible) {
        const QString unheard = accessibleDifferences(*m_window, m_model);
        QVERIFY2(unheard.isEmpty(), qPrintable(unheard));
    }
    const Rules& rules = m_model.rules;
    QCOMPARE(FillDown, rules.fillDown);
    QCOMPARE(WinHorizontal, rules.horizontal);
    QCOMPARE(WinVertical, rules.vertical);
    QCOMPARE(WinDiagonalPlus, rules.diagonalPlus);
    QCOMPARE(WinDiagonalMinus, rules.diagonalMinus);
    QCOMPARE(RowLength, rules.rowLength);
    if (picture) {
        ++m_stats.pictureChecks;
        const QImage shown = m_window->playdesk->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = expectedBoardPicture(m_model, cursorShown);
        if (shown != expected) {
            QString where;
            for (int y = 0; y < expected.height() && where.isEmpty(); ++y)
                for (int x = 0; x < expected.width() && where.isEmpty(); ++x)
                    if (shown.size() != expected.size() || shown.pixel(x, y) != expected.pixel(x, y))
                        where = QStringLiteral("first difference at (%1, %2): shown #%3, expected #%4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(shown.size() == expected.size() ? shown.pixel(x, y) : 0u, 8, 16, QLatin1Char('0'))
                                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
            QFAIL(qPrintable(QStringLiteral("the painted board differs from the model: ") + where));
        }
    }
}

// A point anywhere on the frame, one in five on a grid line or the margin; half of the
// others aim at a cell that is still free, as players mostly do.
QPoint Player::randomFramePoint()
{
    int x = pick(BoardLayout::frameSize.width());
    int y = pick(BoardLayout::frameSize.height());
    if (chance(20)) {
        if (chance(50))
            x = 62 * pick(10);
        else
            y = 58 * pick(10);
    } else if (chance(50)) {
        std::vector<QPoint> free;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (m_model.board[r][c] == 0)
                    free.push_back(BoardLayout::cellRect(r, c).topLeft() + QPoint(pick(61), pick(57)));
        if (!free.empty())
            return free[static_cast<std::size_t>(pick(int(free.size())))];
    }
    return {x, y};
}

void Player::clickBoard(bool twice)
{
    const QPoint at = randomFramePoint();
    ++m_stats.clicks;
    const int beepsBefore = m_model.beeps;
    const bool wasActive = m_model.active;
    int row = 0;
    int column = 0;
    const bool onCell = BoardLayout::cellAt(at, row, column);
    focusBoardBy(false);
    m_model.clickCell(at);
    if (onCell)
        countClaim(beepsBefore, wasActive);
    note(QStringLiteral("%1 at frame (%2, %3)%4 -> %5")
             .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"))
             .arg(at.x())
             .arg(at.y())
             .arg(onCell ? QStringLiteral(", cell %1,%2").arg(row).arg(column) : QStringLiteral(", on a line"))
             .arg(m_model.label));
    // The second press of a double-click is no second click.
    const QPoint inWindow = m_window->playdesk->mapTo(m_window.data(), at);
    if (twice)
        QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, inWindow);
    else
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, inWindow);
}

// A claimed cell as the model took it: a move, a refusal, perhaps a win; nothing once the game
// was over.
void Player::countClaim(int beepsBefore, bool wasActive)
{
    if (m_model.beeps != beepsBefore)
        ++m_stats.refused;
    else if (wasActive)
        ++m_stats.moves;
    if (wasActive && !m_model.active)
        ++m_stats.wins;
}

void Player::pressButton(TFlatButton* button)
{
    static const char* const how[] = {"clicked", "double-clicked", "key on", "shortcut for", "accessible press on"};
    note(QStringLiteral("  %1 %2").arg(QLatin1String(how[m_press]), button->objectName()));
    switch (m_press) {
    case KeyOnButton:
        // A key reaches the button that holds the focus.
        QTest::keyClick(m_window->windowHandle(), static_cast<Qt::Key>(m_pressKey),
                        m_pressKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        return;
    case ShortcutKey:
        for (int i = 0; i < shortcutCount; ++i)
            if (m_window.data()->*shortcut(i).button == button)
                sendKey(m_window->windowHandle(), shortcut(i).key);
        return;
    case AccessiblePress: RandomPlay::pressAccessibly(button); return;
    default: break;
    }
    // A press moves the focus to the button before its click runs.
    m_focus = button;
    // Anywhere on the button's face, as a player would. The second press of a double-click
    // is no second click.
    const QPoint at = button->mapTo(m_window.data(), QPoint(1 + pick(button->width() - 2), 1 + pick(button->height() - 2)));
    // When the first click opens a dialog, the second press comes while it is up and the
    // window, blocked, must ignore it.
    if (m_press == DoubleClick && !m_expected.isEmpty()) {
        m_pressBehindDialog = button;
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, at);
    } else if (m_press == DoubleClick) {
        QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, at);
    }
}

// Every answer starts here, the dialog up and active: the second press of a double-click
// behind it, and now and then presses that must do nothing while a dialog is up.
void Player::beforeAnswer(QWidget* dialog)
{
    if (chance(15))
        disturb(QStringLiteral("under the dialog \"%1\"").arg(dialog->windowTitle()));
    if (!m_pressBehindDialog)
        return;
    const QPoint at = m_pressBehindDialog->geometry().center();
    m_pressBehindDialog = nullptr;
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, at);
}

// A shortcut, a board key or an accessible press of a button or a cell at a moment when none
// may act: a dialog is up, a handler runs on behind "Ja", or the window fades. Whatever dialog
// it opens is recorded and closed again.
void Player::disturb(const QString& when)
{
    if (!m_window)
        return;
    ++m_stats.disturbances;
    TmainFrm& window = *m_window;
    QWidget* const allowed = QApplication::activeModalWidget();
    std::function<void()> press;
    QString what;
    switch (pick(5)) {
    case 0: {
        const Shortcut& key = shortcut(pick(shortcutCount));
        what = QStringLiteral("%1 to the main window").arg(QLatin1String(key.name));
        press = [&window, key] { sendKey(window.windowHandle(), key.key); };
        break;
    }
    case 1: {
        // To the dialog that has the keyboard, which must not hand it on to the window.
        const Shortcut& key = shortcut(pick(shortcutCount));
        QWindow* focused = QGuiApplication::focusWindow();
        what = QStringLiteral("%1 to the active window").arg(QLatin1String(key.name));
        press = [focused, &window, key] { sendKey(focused ? focused : window.windowHandle(), key.key); };
        break;
    }
    case 2: {
        const BoardKeyPress key = boardKeyPress(pick(boardKeyCount));
        what = QStringLiteral("board key %1 to the main window").arg(key.name);
        press = [&window, key] { sendKey(window.windowHandle(), key.key); };
        break;
    }
    case 3: {
        TFlatButton* button = window.*shortcut(pick(shortcutCount)).button;
        what = QStringLiteral("accessible press on %1").arg(button->objectName());
        press = [button] { RandomPlay::pressAccessibly(button); };
        break;
    }
    default: {
        const int row = 1 + pick(9);
        const int column = 1 + pick(9);
        what = QStringLiteral("accessible press on cell %1,%2").arg(row).arg(column);
        press = [&window, row, column] { RandomPlay::pressAccessibly(window.playdesk->Cell(row, column)); };
        break;
    }
    }
    note(QStringLiteral("  %1 %2: nothing happens").arg(what, when));
    const QString strays = pressOpeningNothing(press, allowed);
    if (!strays.isEmpty())
        m_strays << QStringLiteral("%1 %2: %3").arg(what, when, strays);
}

// The board takes the keyboard focus; brought by a key it shows the cursor at once. Brought
// by the mouse it shows what it showed before: a cursor once seen stays engaged.
void Player::focusBoardBy(bool key)
{
    if (key)
        m_model.cursor.engaged = true;
    m_focus = m_window->playdesk;
}

// Space or Enter on a focused button clicks it; Tab moves to the board, the only tab stop
// among the window's controls; other keys do nothing.
void Player::pressKey()
{
    static const int keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_X};
    const int key = keys[pick(6)];
    auto* button = qobject_cast<TFlatButton*>(m_focus.data());
    note(QStringLiteral("key 0x%1 with the focus on %2")
             .arg(key, 0, 16)
             .arg(m_focus ? m_focus->objectName() : QStringLiteral("nothing")));
    if (button && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        m_press = KeyOnButton;
        m_pressKey = key;
        return pressButtonAs(button);
    }
    if (m_focus == m_window->playdesk && key != Qt::Key_Tab && key != Qt::Key_Escape && key != Qt::Key_X)
        return pressBoardKey(boardKeyPress(key == Qt::Key_Space ? 8 : key == Qt::Key_Enter ? 7 : 6));
    // Tab brings the focus to the board, the only tab stop, or shows the cursor where the
    // unseen focus already is.
    if (key == Qt::Key_Tab)
        focusBoardBy(true);
    QTest::keyClick(m_window->windowHandle(), static_cast<Qt::Key>(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

void Player::pressButtonAs(TFlatButton* button)
{
    if (button == m_window->btnNewGame)
        pressNewGame();
    else if (button == m_window->btnOptions)
        pressOptions();
    else if (button == m_window->btnScenario)
        pressScenario();
    else if (button == m_window->btnAbout)
        pressAbout();
    else
        pressQuit();
}

// A key of the board's: on the board it moves the cursor or claims a cell; on a button Enter
// and Space click it; with the focus nowhere, nothing.
void Player::pressBoardKey()
{
    pressBoardKey(boardKeyPress(pick(boardKeyCount)));
}

void Player::pressBoardKey(const BoardKeyPress& key)
{
    ++m_stats.boardKeys;
    auto* button = qobject_cast<TFlatButton*>(m_focus.data());
    if (button && key.meaning == BoardKey::Claim) {
        m_press = KeyOnButton;
        m_pressKey = key.key.key();
        return pressButtonAs(button);
    }
    const int beepsBefore = m_model.beeps;
    const bool wasActive = m_model.active;
    QString claimed;
    if (m_focus == m_window->playdesk) {
        if (const int cell = m_model.boardKey(key.meaning, key.digit)) {
            claimed = QStringLiteral(", claims %1,%2").arg(cell / 10).arg(cell % 10);
            countClaim(beepsBefore, wasActive);
        }
    }
    note(QStringLiteral("key %1 with the focus on %2 -> cursor %3,%4%5%6")
             .arg(key.name, m_focus ? m_focus->objectName() : QStringLiteral("nothing"))
             .arg(m_model.cursor.row)
             .arg(m_model.cursor.column)
             .arg(m_model.cursor.engaged ? QString() : QStringLiteral(" (not shown)"), claimed));
    sendKey(m_window->windowHandle(), key.key);
}

void Player::pressShortcut()
{
    // Quitting costs two fades: its key is pressed least.
    static const int weights[shortcutCount] = {20, 25, 25, 20, 10};
    int roll = pick(100);
    int which = 0;
    while (roll >= weights[which])
        roll -= weights[which++];
    ++m_stats.shortcuts;
    note(QStringLiteral("shortcut %1").arg(QLatin1String(shortcut(which).name)));
    m_press = ShortcutKey;
    pressButtonAs(m_window.data()->*shortcut(which).button);
}

// A screen reader's press: of a button, as its click would do, or of a cell, mostly a free one.
void Player::pressAccessibly()
{
    ++m_stats.accessiblePresses;
    if (chance(30)) {
        m_press = AccessiblePress;
        return pressButtonAs(m_window.data()->*shortcut(pick(shortcutCount)).button);
    }
    std::vector<int> free;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (m_model.board[r][c] == 0 || chance(10))
                free.push_back(r * 10 + c);
    const int cell = free.empty() ? 55 : free[static_cast<std::size_t>(pick(int(free.size())))];
    pressCellAccessibly(cell / 10, cell % 10);
}

void Player::pressCellAccessibly(int row, int column)
{
    const int beepsBefore = m_model.beeps;
    const bool wasActive = m_model.active;
    // As a click on it would, but the keyboard focus stays where it is.
    m_model.cursor.moveTo(row, column);
    m_model.claim(row, column);
    countClaim(beepsBefore, wasActive);
    note(QStringLiteral("accessible press on cell %1,%2 -> %3").arg(row).arg(column).arg(m_model.label));
    RandomPlay::pressAccessibly(m_window->playdesk->Cell(row, column));
}

void Player::pressNewGame()
{
    note(QStringLiteral("Nytt spel"));
    ModalDriver driver;
    // A shortcut or an assistive client asks as a key does; Enter on the focused button is
    // the button's own click.
    const bool byKey = m_press == ShortcutKey || m_press == AccessiblePress;
    const bool go = !m_model.active || queueQuestion(driver, QStringLiteral("Nytt spel"), abandonQuestion, true);
    if (go) {
        ++m_stats.newGames;
        queueNewGameSequence(driver);
    }
    pressButton(m_window->btnNewGame);
    verifyFinishedDriver(driver);
    if (go) {
        // The new game hands the keyboard to the board, its cursor on the centre.
        focusBoardBy(byKey);
        m_model.cursor.toCentre();
    }
    if (go && !QTest::currentTestFailed()) {
        verifyBoardPlacement();
        QCOMPARE(m_window->focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    }
}

void Player::pressOptions()
{
    note(QStringLiteral("Alternativ"));
    ModalDriver driver;
    const bool go = !m_model.active
                    || queueQuestion(driver, QStringLiteral("Alternativ"),
                                     QStringLiteral("Ändra alternativ under pågående spel?"), true);
    if (go)
        queueOptions(driver);
    pressButton(m_window->btnOptions);
    verifyFinishedDriver(driver);
}

void Player::pressScenario()
{
    note(QStringLiteral("Scenario"));
    ModalDriver driver;
    const bool go = !m_model.active
                    || queueQuestion(driver, QStringLiteral("Alternativ"),
                                     QStringLiteral("Starta scenario under pågående spel?"), false);
    pressButton(m_window->btnScenario);
    verifyFinishedDriver(driver);
    if (!go || QTest::currentTestFailed())
        return;
    // The position is chosen at random; it must be exactly one of the seven.
    int found = -1;
    int matches = 0;
    for (int k = 0; k < ScenarioCount; ++k) {
        if (Board == ScenarioPositions[k]) {
            found = k;
            ++matches;
        }
    }
    QVERIFY2(matches == 1, qPrintable(QStringLiteral("the board after Scenario matches %1 built-in positions:\n%2")
                                          .arg(matches)
                                          .arg(DrawBoard(Board))));
    ++m_stats.scenarios;
    note(QStringLiteral("  scenario %1 loaded").arg(found));
    m_model.load(ScenarioPositions[found]);
    m_model.label = m_model.blueName;
    m_model.redToMove = false;
    m_model.active = true;
    m_model.cursor.toCentre();
}

void Player::pressAbout()
{
    const int way = pick(3);
    static const char* const ways[] = {"OK clicked", "Enter", "title-bar close"};
    note(QStringLiteral("Om... answered by %1").arg(QLatin1String(ways[way])));
    ModalDriver driver;
    m_expected << QStringLiteral("about box");
    driver.expect<TaboutFrm>(
        [this, way](TaboutFrm* dialog) {
            beforeAnswer(dialog);
            m_seen << QStringLiteral("about box");
            if (way == 0)
                click(dialog->btnOK);
            else if (way == 1)
                key(Qt::Key_Return);
            else
                dialog->close();
        },
        QStringLiteral("Om Pelvar"));
    pressButton(m_window->btnAbout);
    verifyFinishedDriver(driver);
}

void Player::pressQuit()
{
    note(QStringLiteral("Avsluta"));
    QPointer<TmainFrm> guard = m_window;
    // Every tick of the fade-out, from the first: a tick may come before the click returns.
    // No dialog may open while the window fades: every button is hidden.
    QList<int> opacities;
    QStringList dialogsDuringFade;
    const QMetaObject::Connection watching =
        QObject::connect(m_window->CloseTimer, &QTimer::timeout, m_window.data(), [&opacities, &dialogsDuringFade, guard] {
            opacities << guard->Opacity();
            if (QWidget* modal = QApplication::activeModalWidget())
                dialogsDuringFade << modal->windowTitle();
        });
    const auto stopWatching = qScopeGuard([watching] { QObject::disconnect(watching); });
    {
        ModalDriver driver;
        const bool go = !m_model.active || queueQuestion(driver, QStringLiteral("Avsluta"), abandonQuestion, true);
        pressButton(m_window->btnExit);
        verifyFinishedDriver(driver);
        if (QTest::currentTestFailed())
            return;
        if (!go) {
            QVERIFY(opacities.isEmpty());
            QVERIFY(!m_window->CloseTimer->isActive());
            QCOMPARE(m_window->Opacity(), 255);
            return;
        }
    }
    // Fading out: only the background is left, from opacity 255 down by 10 every tick.
    QVERIFY(guard);
    for (QWidget* control : guard->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != guard->bg)
            QVERIFY2(!control->isVisible(), qPrintable(control->objectName()));
    }
    QCOMPARE(guard->Opacity(), opacities.isEmpty() ? 255 : opacities.last());
    // Clicks where the board and the buttons were meet the background, and keys, even the
    // one that quit repeating as a held key does, meet no control: nothing changes and the
    // fade runs on undisturbed.
    for (int i = pick(4); i > 0 && guard && guard->isVisible(); --i) {
        if (chance(30)) {
            disturb(QStringLiteral("during the fade-out"));
        } else if (chance(50)) {
            const QPoint at = chance(50) ? guard->playdesk->mapTo(guard.data(), randomFramePoint())
                                         : guard->btnExit->geometry().center();
            QTest::mouseClick(guard->windowHandle(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(guard->windowHandle(), chance(50) ? Qt::Key_Space : Qt::Key_Return);
        }
    }
    QCOMPARE(BeepCount(), m_model.beeps);
    // Now and then the system closes the window in mid-fade: it goes at once.
    const bool cut = chance(20);
    if (cut && guard && guard->isVisible()) {
        note(QStringLiteral("  the system closes the fading window"));
        guard->close();
    }
    waitForClose(guard, QStringLiteral("the fade-out"));
    QList<int> expected;
    for (int value = 245; value >= 5; value -= 10)
        expected << value;
    if (cut) {
        QVERIFY(opacities.size() <= expected.size());
        expected = expected.mid(0, opacities.size());
    }
    QCOMPARE(dialogsDuringFade, QStringList());
    QVERIFY2(m_strays.isEmpty(), qPrintable(QStringLiteral("dialogs opened during the fade-out: ") + m_strays.join(QStringLiteral("; "))));
    QCOMPARE(listed(opacities), listed(expected));
    if (!QTest::currentTestFailed())
        openWindow();
}

// A close request from the system closes the window at once, without a question.
void Player::closeFromSystem()
{
    note(QStringLiteral("the system closes the window"));
    QPointer<TmainFrm> guard = m_window;
    ModalDriver driver;
    m_window->close();
    waitForClose(guard, QStringLiteral("a system close"));
    verifyFinishedDriver(driver);
    if (!QTest::currentTestFailed())
        openWindow();
}

void Player::waitForClose(QPointer<TmainFrm> guard, const QString& how)
{
    QTRY_VERIFY2_WITH_TIMEOUT(guard.isNull(), qPrintable(how + QStringLiteral(" did not close the window")), 10000);
    ++m_stats.reopened;
    note(QStringLiteral("window closed; open a new one"));
}

} // namespace

class TestRandomPlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomPlayAgreesWithTheRules_data();
    void randomPlayAgreesWithTheRules();
};

void TestRandomPlay::initTestCase()
{
    // As in the program: the windows closing must not end anything.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(QGuiApplication::primaryScreen());
    SilenceOffscreenOpacityWarnings();
    // As the program does: the accessible interfaces of the buttons and the board.
    InstallPelvarAccessibility();
}

// PELVAR_SEED, PELVAR_STEPS and PELVAR_ACCESSIBLE replay one run as printed; the defaults
// otherwise.
void TestRandomPlay::randomPlayAgreesWithTheRules_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("accessible");

    bool refused = false;
    const std::optional<quint32> steps = ReplayNumber("PELVAR_STEPS", refused);
    if (refused)
        return;
    const int stepCount = steps && *steps > 0 ? int(std::min<quint32>(*steps, 10'000'000)) : defaultSteps;
    const std::optional<quint32> accessible = ReplayNumber("PELVAR_ACCESSIBLE", refused);
    if (refused)
        return;
    const std::optional<quint32> replay = ReplayNumber("PELVAR_SEED", refused);
    if (refused)
        return;
    if (replay) {
        QTest::addRow("seed %u", *replay) << unsigned(*replay) << stepCount << (accessible.value_or(0) != 0);
        return;
    }
    for (unsigned seed : defaultSeeds)
        QTest::addRow("seed %u%s", seed, seed == accessibleSeed ? ", accessible" : "") << seed << stepCount << (seed == accessibleSeed);
}

void TestRandomPlay::randomPlayAgreesWithTheRules()
{
    QFETCH(unsigned, seed);
    QFETCH(int, steps);
    QFETCH(bool, accessible);
    qInfo("seed %u, %d steps%s (replay with PELVAR_SEED=%u PELVAR_STEPS=%d PELVAR_ACCESSIBLE=%d)", seed, steps,
          accessible ? ", accessibility on" : "", seed, steps, int(accessible));
    Player player(seed, steps, accessible);
    player.run();
}

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
