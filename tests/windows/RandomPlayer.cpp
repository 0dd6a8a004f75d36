// RandomPlayer.cpp: the random player's steps: which one by a roll, then each performed as a
// player would, its dialogs answered, and the model updated to match.
#include "RandomPlayer.h"

#include "Beep.h"
#include "BoardLayout.h"
#include "GameSession.h"
#include "FlatButton.h"
#include "GameState.h"
#include "MainWindowTesting.h"
#include "ModalDriver.h"
#include "RandomPlayAccessible.h"
#include "RandomPlayChecks.h"
#include "RandomPlayInput.h"
#include "Random.h"
#include "Scenarios.h"
#include "TickRecorder.h"
#include "UserInput.h"
#include "aboutWin.h"
#include "frame.h"
#include "mainWin.h"
#include "optionsWin.h"
#include "pibWin.h"
#include "pqbWin.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

using UserInput::click;
using UserInput::key;
using UserInput::type;

namespace RandomPlay {

namespace {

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

// Runs the event loop until `done`, woken by the next event (a search's result, posted from its
// thread) rather than at a polling interval; false once `timeoutMs` have passed.
bool processEventsUntil(const std::function<bool()>& done, int timeoutMs)
{
    QTimer wake; // the deadline is looked at even when nothing else comes
    wake.start(50);
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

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

Player::Player(unsigned seed, int steps, bool accessible)
    : m_rng(seed)
    , m_seed(seed)
    , m_steps(steps)
    , m_accessible(accessible)
{
}

Player::~Player()
{
    delete m_window.data();
}

void Player::start()
{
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
    awaitComputer();
}

// What a step does, by a roll of 0..999: each action takes the rolls below its bound.
struct Action {
    int upTo;
    void (Player::*run)();
};

void Player::step()
{
    ++m_stats.steps;
    m_openedWindow = false;
    performRandomAction();
    awaitComputer();
}

void Player::performRandomAction()
{
    // Mostly moves, so that games run long enough to be won; the buttons now and then;
    // quitting, which costs two fades, rarely.
    static constexpr Action actions[] = {
        {10, &Player::pressNewGame},   {30, &Player::pressOptions},    {45, &Player::pressScenario},
        {55, &Player::pressAbout},     {60, &Player::pressQuit},       {61, &Player::closeFromSystem},
        {90, &Player::pressKey},       {120, &Player::pressShortcut},  {150, &Player::pressAccessibly},
        {330, &Player::pressBoardKey}, {390, &Player::doubleClickBoard}, {415, &Player::pressTakeBack},
        // A hint waits for the engine's search, up to a third of a second: asked for rarely.
        {430, &Player::pressPlayAgain}, {433, &Player::pressHint},  {438, &Player::pressClearPieces},
        {1000, &Player::clickBoardOnce},
    };
    // Right after a move taken back, often another taken back or one made again: a player
    // looking through the last moves.
    if (m_model.history.made < m_model.history.moves.size() && chance(40))
        return chance(50) ? pressTakeBack() : pressPlayAgain();
    const int roll = pick(1000);
    m_press = chance(10) ? DoubleClick : Click;
    const Action* action = std::begin(actions);
    while (roll >= action->upTo)
        ++action;
    (this->*action->run)();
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

bool Player::goesOn(ModalDriver& driver, const QString& caption, const QString& question, bool busyAfterYes)
{
    return !m_model.active || queueQuestion(driver, caption, question, busyAfterYes);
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
    // Against the computer only the player's own name is asked for.
    const QString computerName = QStringLiteral("Datorn");
    m_model.blueName = m_model.computer == 1 ? computerName : queueNamePrompt(driver, bluePrompt, m_model.blueName);
    m_model.redName = m_model.computer == 2 ? computerName : queueNamePrompt(driver, redPrompt, m_model.redName);
    queueOptions(driver);
    m_model.label = m_model.blueName;
    m_model.clear();
    m_model.redToMove = false;
    m_model.active = true;
}

void Player::openWindow()
{
    auto* window = new TmainFrm;
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_window = window;
    m_openedWindow = true;
    m_focus = nullptr;
    m_model.cursor = Cursor{};
    m_model.clearPieces = false;
    // Now and then a window plays against the computer, in all its games: at the two quicker
    // levels, as the strongest thinks for up to a tenth of a second and every hint asks it.
    m_model.computer = 0;
    if (chance(35)) {
        TComputerSeat seat;
        seat.plays = true;
        seat.piece = chance(50) ? BluePiece : RedPiece;
        seat.level = 1 + pick(2);
        seat.seed = m_rng();
        window->playdesk->Session->Seat(seat);
        window->playdesk->Session->SetPause(0);
        m_model.computer = seat.piece == BluePiece ? 1 : 2;
        ++m_stats.computerWindows;
        note(QStringLiteral("  the computer plays %1 at level %2").arg(m_model.computer == 1 ? "blue" : "red").arg(seat.level));
    }

    // The fade-in: opacity after each tick, and whether the board showed yet.
    std::optional<TickRecorder<QString>> fadeIn;
    MainWindowTesting::StartHooks hooks;
    hooks.answered = [this](const ModalDriver& driver) { verifyFinishedDriver(driver); };
    hooks.created = [&](TmainFrm& created) {
        verifyBoardPlacement(created);
        fadeIn.emplace(created.OpenTimer, [this, &created] {
            const bool shown = created.playdesk->isVisible();
            // Until the last tick shows the controls, nothing the player presses may act.
            if (!shown && chance(15))
                disturb(QStringLiteral("during the fade-in"));
            return QStringLiteral("%1 %2").arg(created.Opacity()).arg(shown ? "shown" : "hidden");
        });
    };
    MainWindowTesting::startShown(*window, [this](ModalDriver& driver) { queueNewGameSequence(driver); }, hooks);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(window->playdesk->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->OpenTimer->isActive(), 1000);
    QStringList expected;
    for (int value = 10; value <= 240; value += 10)
        expected << QStringLiteral("%1 hidden").arg(value);
    expected << QStringLiteral("255 shown");
    QCOMPARE(fadeIn->ticks, expected);
    QVERIFY2(m_strays.isEmpty(), qPrintable(QStringLiteral("dialogs opened during the fade-in: ") + m_strays.join(QStringLiteral("; "))));
    focusBoardBy(false); // the board holds the focus, unseen, from the end of the fade-in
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
    if (twice)
        UserInput::doubleClick(m_window->playdesk, at);
    else
        click(m_window->playdesk, at);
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
        UserInput::windowKey(m_window, m_pressKey, m_pressKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        return;
    case ShortcutKey:
        for (int i = 0; i < shortcutCount; ++i)
            if (m_window.data()->*shortcut(i).button == button)
                UserInput::windowKey(m_window, shortcut(i).key);
        return;
    case AccessiblePress: RandomPlay::pressAccessibly(button); return;
    default: break;
    }
    // A press moves the focus to the button before its click runs.
    m_focus = button;
    // Anywhere on the button's face, as a player would. The second press of a double-click
    // is no second click.
    const QPoint at(1 + pick(button->width() - 2), 1 + pick(button->height() - 2));
    // When the first click opens a dialog, the second press comes while it is up and the
    // window, blocked, must ignore it.
    if (m_press == DoubleClick && !m_expected.isEmpty()) {
        m_pressBehindDialog = button;
        click(button, at);
    } else if (m_press == DoubleClick) {
        UserInput::doubleClick(button, at);
    } else {
        click(button, at);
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
    TFlatButton* const button = m_pressBehindDialog;
    m_pressBehindDialog = nullptr;
    click(button);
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
        // A button's shortcut or one of the board's: taking back, making again, a hint.
        const int index = pick(shortcutCount + boardShortcutCount);
        const bool button = index < shortcutCount;
        const QKeyCombination key = button ? shortcut(index).key : boardShortcut(index - shortcutCount).key;
        const char* name = button ? shortcut(index).name : boardShortcut(index - shortcutCount).name;
        what = QStringLiteral("%1 to the main window").arg(QLatin1String(name));
        press = [&window, key] { UserInput::windowKey(&window, key); };
        break;
    }
    case 1: {
        // To the dialog that has the keyboard, which must not hand it on to the window. (The
        // board's keys would edit a name field: Ctrl+H, Ctrl+Z and Ctrl+Y are its own there.)
        const Shortcut& key = shortcut(pick(shortcutCount));
        QWidget* active = QApplication::activeWindow();
        what = QStringLiteral("%1 to the active window").arg(QLatin1String(key.name));
        press = [active, &window, key] { UserInput::windowKey(active ? active : &window, key.key); };
        break;
    }
    case 2: {
        const BoardKeyPress key = boardKeyPress(pick(boardKeyCount));
        what = QStringLiteral("board key %1 to the main window").arg(key.name);
        press = [&window, key] { UserInput::windowKey(&window, key.key); };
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
    UserInput::windowKey(m_window, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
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
    UserInput::windowKey(m_window, key.key);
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

// Ctrl+Z: back to before the last move, if there is one since the starting position.
void Player::pressTakeBack()
{
    const BoardShortcut& key = boardShortcut(0);
    const bool acted = m_model.takeBack();
    if (acted)
        ++m_stats.takenBack;
    note(QStringLiteral("%1 -> %2").arg(QLatin1String(key.name), acted ? m_model.label : QStringLiteral("nothing to take back")));
    UserInput::windowKey(m_window, key.key);
}

// Ctrl+Shift+Z or Ctrl+Y: the move taken back last, made again, refused if the rules changed since.
void Player::pressPlayAgain()
{
    const BoardShortcut& key = boardShortcut(1 + pick(2));
    const int beepsBefore = m_model.beeps;
    const bool wasActive = m_model.active;
    const bool acted = m_model.playAgain();
    if (acted) {
        ++m_stats.madeAgain;
        countClaim(beepsBefore, wasActive);
    }
    note(QStringLiteral("%1 -> %2").arg(QLatin1String(key.name), acted ? m_model.label : QStringLiteral("nothing to make again")));
    UserInput::windowKey(m_window, key.key);
}

// Ctrl+H: once the search has chosen, the cursor shows on a cell the rules accept, the board
// holding the keyboard. Which cell is the engine's business; none when no game runs.
void Player::pressHint()
{
    const BoardShortcut& key = boardShortcut(3);
    note(QStringLiteral("%1 with the game %2").arg(QLatin1String(key.name), m_model.active ? "running" : "over"));
    UserInput::windowKey(m_window, key.key);
    TFrame1& board = *m_window->playdesk;
    QVERIFY2(processEventsUntil([&board] { return !board.HintPending(); }, 60000), "the hint's search does not end");
    QCoreApplication::sendPostedEvents(); // the chosen cell, handed over
    if (!m_model.hintShows())
        return; // nothing to show: the checks after the step find the cursor as it was
    int row = 0;
    int column = 0;
    verifyHintShown(*m_window, m_model, row, column);
    if (QTest::currentTestFailed())
        return;
    ++m_stats.hints;
    note(QStringLiteral("  hint on %1,%2").arg(row).arg(column));
    m_model.cursor.moveTo(row, column);
    m_model.cursor.engaged = true;
    m_focus = m_window->playdesk;
}

// Ctrl+T: the clear pieces on or off; the position, the turn and the cells' colours stay.
void Player::pressClearPieces()
{
    const BoardShortcut& key = boardShortcut(4);
    m_model.clearPieces = !m_model.clearPieces;
    ++m_stats.clearPiecesToggled;
    note(QStringLiteral("%1 -> clear pieces %2").arg(QLatin1String(key.name), m_model.clearPieces ? "on" : "off"));
    UserInput::windowKey(m_window, key.key);
}

// The computer's reply, once made: its move, found on the board, must be one the rules accept
// for its colour, and the model makes it too. It must move whenever it is to move and can.
void Player::awaitComputer()
{
    if (!m_window || m_model.computer == 0 || QTest::currentTestFailed())
        return;
    settleComputer();
    if (QTest::currentTestFailed())
        return;
    std::vector<QPoint> changed; // (column, row)
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (Board(r, c) != m_model.board[r][c])
                changed.push_back(QPoint(c, r));
    const bool due = m_model.computerToMove() && m_model.acceptsAny();
    if (changed.empty()) {
        QVERIFY2(!due, "the computer did not move on its turn");
        return;
    }
    const int row = changed.front().y();
    const int column = changed.front().x();
    QVERIFY2(due && changed.size() == 1 && Board(row, column) == m_model.computer && m_model.accepts(row, column),
             qPrintable(QStringLiteral("not a move the computer may make:\n%1").arg(DrawBoard(Board))));
    m_model.play(row, column);
    ++m_stats.computerMoves;
    note(QStringLiteral("  the computer claims %1,%2 -> %3").arg(row).arg(column).arg(m_model.label));
}

// Until the computer has chosen and made its move, if it is thinking.
void Player::settleComputer()
{
    const TGameSession& computer = *m_window->playdesk->Session;
    QVERIFY2(processEventsUntil([&computer] { return !computer.Busy(); }, 60000), "the computer does not move");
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
    const bool go = goesOn(driver, QStringLiteral("Nytt spel"), abandonQuestion, true);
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
        verifyBoardPlacement(*m_window);
        QCOMPARE(m_window->focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    }
}

void Player::pressOptions()
{
    note(QStringLiteral("Alternativ"));
    ModalDriver driver;
    if (goesOn(driver, QStringLiteral("Alternativ"), QStringLiteral("Ändra alternativ under pågående spel?"), true))
        queueOptions(driver);
    pressButton(m_window->btnOptions);
    verifyFinishedDriver(driver);
}

void Player::pressScenario()
{
    note(QStringLiteral("Scenario"));
    ModalDriver driver;
    const bool go = goesOn(driver, QStringLiteral("Alternativ"), QStringLiteral("Starta scenario under pågående spel?"), false);
    pressButton(m_window->btnScenario);
    verifyFinishedDriver(driver);
    if (!go || QTest::currentTestFailed())
        return;
    // The position is chosen at random; it must be exactly one of the seven. Playing blue,
    // the computer may have made its first move on it already: it is taken back meanwhile.
    if (m_model.computer != 0)
        settleComputer();
    if (QTest::currentTestFailed())
        return;
    // Board and the position agree, but for the computer's first move when it plays blue.
    const auto loaded = [this](const TMatrix& position) {
        int differences = 0;
        bool firstMove = true;
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) {
                if (Board(r, c) == position(r, c))
                    continue;
                ++differences;
                firstMove = firstMove && m_model.computer == 1 && position(r, c) == 0 && Board(r, c) == 1;
            }
        }
        return differences == 0 || (differences == 1 && firstMove);
    };
    int found = -1;
    int matches = 0;
    for (int k = 0; k < ScenarioCount; ++k) {
        if (loaded(ScenarioPositions[k])) {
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
    const TickRecorder<QString> fadeOut(m_window->CloseTimer, [guard] {
        const QWidget* modal = QApplication::activeModalWidget();
        return QString::number(guard->Opacity()) + (modal ? QStringLiteral(" under ") + modal->windowTitle() : QString());
    });
    {
        ModalDriver driver;
        const bool go = goesOn(driver, QStringLiteral("Avsluta"), abandonQuestion, true);
        pressButton(m_window->btnExit);
        verifyFinishedDriver(driver);
        if (QTest::currentTestFailed())
            return;
        if (!go) {
            QVERIFY(fadeOut.ticks.isEmpty());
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
    QCOMPARE(QString::number(guard->Opacity()), fadeOut.ticks.isEmpty() ? QStringLiteral("255") : fadeOut.ticks.last());
    // Clicks where the board and the buttons were meet the background, and keys, even the
    // one that quit repeating as a held key does, meet no control: nothing changes and the
    // fade runs on undisturbed.
    for (int i = pick(4); i > 0 && guard && guard->isVisible(); --i) {
        if (chance(30)) {
            disturb(QStringLiteral("during the fade-out"));
        } else if (chance(50)) {
            if (chance(50))
                click(guard->playdesk, randomFramePoint());
            else
                click(guard->btnExit);
        } else {
            UserInput::windowKey(guard, chance(50) ? Qt::Key_Space : Qt::Key_Return);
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
    QStringList expected;
    for (int value = 245; value >= 5; value -= 10)
        expected << QString::number(value);
    if (cut) {
        QVERIFY(fadeOut.ticks.size() <= expected.size());
        expected = expected.mid(0, fadeOut.ticks.size());
    }
    QVERIFY2(m_strays.isEmpty(), qPrintable(QStringLiteral("dialogs opened during the fade-out: ") + m_strays.join(QStringLiteral("; "))));
    QCOMPARE(fadeOut.ticks, expected);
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


} // namespace RandomPlay
