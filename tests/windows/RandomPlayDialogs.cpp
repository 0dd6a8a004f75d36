// RandomPlayDialogs.cpp: the random player at the dialogs: names typed, options toggled, questions
// answered, and presses that must do nothing while a dialog is up.
#include "RandomPlayer.h"
#include "RandomPlaySteps.h"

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

} // namespace RandomPlay
