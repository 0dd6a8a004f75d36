// tst_promptdialogs.cpp: the name prompt and the question box, asked through the main window.
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"

#include <QClipboard>

using UserInput::click;
using UserInput::key;
using UserInput::type;
using namespace MainWindowTesting;

namespace {

// Lets a result set by a handler take effect, or show that nothing is pending.
void settle()
{
    QCoreApplication::processEvents();
}

} // namespace

// All tests share one main window, and each asks through its pelvarInputBox() or pelvarQuestBox().
// Those calls return only when the dialog is closed, so a handler is registered with a ModalDriver
// first. The handler operates the dialog and notes what it sees in locals, which are checked after
// the call. A failing check inside the handler would leave only the lambda and could skip the step
// that closes the dialog.
class TestPromptDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this after each data row, so a dialog left behind is reported against the row
    // that left it.
    void cleanup();

    void nameIsConfirmedWithEnter_data();
    void nameIsConfirmedWithEnter();
    void clickOnOkFocusesItAndConfirms();
    void tabStaysInNameFieldAndSelectsItAgain_data();
    void tabStaysInNameFieldAndSelectsItAgain();
    void enterInPromptLineDoesNothing_data();
    void enterInPromptLineDoesNothing();
    void titleBarCloseLeavesAnswerAsPassedIn();
    void escapeLeavesNamePromptOpen();
    void longNamesComeBackWhole_data();
    void longNamesComeBackWhole();
    void pastedLineBreaksAreKept_data();
    void pastedLineBreaksAreKept();

    void questionIsAnsweredFromTheKeyboard_data();
    void questionIsAnsweredFromTheKeyboard();
    void questionIsAnsweredWithTheMouse_data();
    void questionIsAnsweredWithTheMouse();
    void titleBarCloseAnswersCancel();
    void escapeLeavesQuestionOpen();

    void longTextsAreCutAtTheRightEdge_data();
    void longTextsAreCutAtTheRightEdge();

private:
    // Filled by startShown() in initTestCase and kept for the whole run, so whatever a test
    // changes in the window is still there for the next one.
    std::unique_ptr<TmainFrm> m_main;
};

void TestPromptDialogs::initTestCase()
{
    SilenceOffscreenOpacityWarnings();
    startShown(m_main);
}

void TestPromptDialogs::cleanupTestCase()
{
    m_main.reset();
}

// Every way of asking destroys its dialog before it returns.
void TestPromptDialogs::cleanup()
{
    // Finds a dialog still parented to the main window. The loop below also finds one that has no
    // parent or a different one.
    QCOMPARE(m_main->findChildren<TPelvarDialog*>().size(), 0);
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<TPelvarDialog*>(window), qPrintable(window->objectName()));
}

void TestPromptDialogs::nameIsConfirmedWithEnter_data()
{
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("enterKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("expected");

    // A named constant of the flags type, because a row value must have exactly the type of its
    // column and Qt::NoModifier alone is a plain enum value.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("Enter at once returns the selected default")
        << "Anna" << "" << int(Qt::Key_Return) << none << "Anna";
    QTest::newRow("typing replaces the selected default")
        << "Anna" << "Åsa Öberg" << int(Qt::Key_Return) << none << "Åsa Öberg";
    // An empty name is an accepted answer: the prompt neither refuses it nor puts a default in its
    // place.
    QTest::newRow("Enter on an empty field gives an empty name")
        << "" << "" << int(Qt::Key_Return) << none << "";
    // Nothing is trimmed: the six characters typed come back as six.
    QTest::newRow("spaces are kept as typed")
        << "" << "  Bo  " << int(Qt::Key_Return) << none << "  Bo  ";
    // Modifiers held with Enter make no difference; this row and the next two must confirm just as
    // plain Enter does.
    QTest::newRow("Shift+Enter") << "Anna" << "Bo" << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << "Bo";
    QTest::newRow("Ctrl+Enter") << "Anna" << "Bo" << int(Qt::Key_Return)
                                << Qt::KeyboardModifiers(Qt::ControlModifier) << "Bo";
    QTest::newRow("Ctrl+Shift+Enter")
        << "Anna" << "Bo" << int(Qt::Key_Return)
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << "Bo";
    // Uses both the keypad's own key code and the keypad modifier, which is how Qt reports that
    // key.
    QTest::newRow("keypad Enter") << "Anna" << "Bo" << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier) << "Bo";
}

void TestPromptDialogs::nameIsConfirmedWithEnter()
{
    QFETCH(QString, defaultText);
    QFETCH(QString, typed);
    QFETCH(int, enterKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, expected);

    bool fieldFocused = false;
    QString selectedAtOpening;
    QWidget* owner = nullptr;
    QString prompt;
    ModalDriver driver;
    driver.expect<TpibFrm>(
        [&](TpibFrm* dialog) {
            // The owner and the texts are read here because the dialog no longer exists once
            // pelvarInputBox() has returned.
            owner = dialog->parentWidget();
            prompt = dialog->lbl->text();
            fieldFocused = QApplication::focusWidget() == dialog->edit;
            selectedAtOpening = dialog->edit->selectedText();
            type(typed);
            key(enterKey, modifiers);
        },
        "Nytt spel");

    // A starting value that no row expects, so an answer that was never written cannot pass, not
    // even in the row that expects an empty name.
    QString answer = "unchanged";
    m_main->pelvarInputBox("Nytt spel", "Ange namnet på den blåa spelaren:", defaultText, answer);

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(owner, m_main.get());
    QCOMPARE(prompt, QString("Ange namnet på den blåa spelaren:"));
    QVERIFY(fieldFocused);
    // The whole default is selected at opening. That is why typing "Bo" over "Anna" gives "Bo" and
    // not "AnnaBo".
    QCOMPARE(selectedAtOpening, defaultText);
    QCOMPARE(answer, expected);
}

void TestPromptDialogs::clickOnOkFocusesItAndConfirms()
{
    bool okFocusedOnPress = false;
    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm* dialog) {
        type("Cilla");
        // The button's geometry is relative to its parent. Press and release are sent to the
        // dialog, so the centre is already in the right coordinates.
        const QPoint centre = dialog->btn->geometry().center();
        // Press and release are sent separately so that the focus can be read in between; after
        // the release the prompt is confirmed and closing.
        UserInput::press(dialog, centre);
        okFocusedOnPress = QApplication::focusWidget() == dialog->btn;
        UserInput::release(dialog, centre);
    });

    QString answer;
    m_main->pelvarInputBox("Nytt spel", "Namn:", "Anna", answer);

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(okFocusedOnPress);
    QCOMPARE(answer, QString("Cilla"));
}

void TestPromptDialogs::tabStaysInNameFieldAndSelectsItAgain_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::KeyboardModifiers(Qt::NoModifier);
    // Sent as Key_Tab with the Shift modifier, not as Key_Backtab.
    QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestPromptDialogs::tabStaysInNameFieldAndSelectsItAgain()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);

    bool stayed = false;
    QString selectedBefore;
    QString selectedAfter;
    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm* dialog) {
        key(Qt::Key_End); // drops the selection
        type("a");
        // Proves that End and the typed letter left nothing selected, so the selection read after
        // Tab was made by Tab.
        selectedBefore = dialog->edit->selectedText();
        key(Qt::Key_Tab, modifiers);
        stayed = QApplication::focusWidget() == dialog->edit;
        selectedAfter = dialog->edit->selectedText();
        key(Qt::Key_Return);
    });

    QString answer;
    m_main->pelvarInputBox("Nytt spel", "Namn:", "Anna", answer);

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(selectedBefore.isEmpty());
    QVERIFY(stayed);
    // End puts the cursor behind "Anna" and typing "a" makes "Annaa". Tab then selects the new
    // text, not the default the field opened with.
    QCOMPARE(selectedAfter, QString("Annaa"));
    QCOMPARE(answer, QString("Annaa"));
}

void TestPromptDialogs::enterInPromptLineDoesNothing_data()
{
    QTest::addColumn<bool>("backByTab");
    QTest::addColumn<QString>("selectedOnReturn");
    // Only the keyboard selects the field's text; a click places the cursor.
    QTest::newRow("back to the field by Tab") << true << "Anna";
    QTest::newRow("back to the field by a click") << false << "";
}

void TestPromptDialogs::enterInPromptLineDoesNothing()
{
    QFETCH(bool, backByTab);
    QFETCH(QString, selectedOnReturn);

    bool promptLineFocused = false;
    bool openAfterEnter = false;
    QString promptAfterTyping;
    QString selectedAfterReturn;
    bool fieldFocusedAgain = false;
    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm* dialog) {
        // The prompt text sits in a line edit that can take the focus by a click, so keys can end
        // up there instead of in the name field.
        click(dialog->lbl);
        promptLineFocused = QApplication::focusWidget() == dialog->lbl;
        key(Qt::Key_Return);
        type("x");
        // Without this, a close that Enter had requested but that was still pending would be
        // missed, and isVisible() would wrongly report an open dialog.
        settle();
        openAfterEnter = dialog->isVisible();
        promptAfterTyping = dialog->lbl->text();
        // Both ways back end in the name field but differ in what is selected: Tab selects "Anna",
        // a click selects nothing.
        if (backByTab)
            key(Qt::Key_Tab);
        else
            click(dialog->edit);
        fieldFocusedAgain = QApplication::focusWidget() == dialog->edit;
        selectedAfterReturn = dialog->edit->selectedText();
        key(Qt::Key_Return);
    });

    QString answer;
    m_main->pelvarInputBox("Nytt spel", "Namn:", "Anna", answer);

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(promptLineFocused);
    QVERIFY(openAfterEnter);
    QCOMPARE(promptAfterTyping, QString("Namn:"));
    QVERIFY(fieldFocusedAgain);
    QCOMPARE(selectedAfterReturn, selectedOnReturn);
    // The "x" typed in the prompt line must not reach the name either, so the untouched default
    // comes back.
    QCOMPARE(answer, QString("Anna"));
}

void TestPromptDialogs::titleBarCloseLeavesAnswerAsPassedIn()
{
    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm* dialog) {
        type("Bo");
        dialog->close(); // as the window manager's close button does
    });

    // Differs from both the default "Anna" and the typed "Bo", so the check can tell whether
    // either of them was written on closing.
    QString answer = "as passed in";
    m_main->pelvarInputBox("Nytt spel", "Namn:", "Anna", answer);

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(answer, QString("as passed in"));
}

// A plain QDialog is rejected by Escape. This prompt must stay open, keep the text typed so far
// and still accept Enter afterwards.
void TestPromptDialogs::escapeLeavesNamePromptOpen()
{
    bool openAfterEscape = false;
    QString textAfterEscape;
    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm* dialog) {
        type("Bo");
        key(Qt::Key_Escape);
        settle();
        openAfterEscape = dialog->isVisible();
        textAfterEscape = dialog->edit->text();
        key(Qt::Key_Return);
    });

    QString answer = "as passed in";
    m_main->pelvarInputBox("Nytt spel", "Namn:", "Anna", answer);

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(openAfterEscape);
    QCOMPARE(textAfterEscape, QString("Bo"));
    QCOMPARE(answer, QString("Bo"));
}

void TestPromptDialogs::longNamesComeBackWhole_data()
{
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");

    // Runs through a to z again and again: index 25 gives z and index 26 gives a. With
    // neighbouring characters always different, text that came back shifted would not compare
    // equal.
    QString tenThousand;
    for (int i = 0; i < 10'000; ++i)
        tenThousand += QChar(u'a' + i % 26);
    // Four copies make 40,000 characters, more than a QLineEdit holds unless its maximum length is
    // raised.
    const QString fortyThousand = tenThousand.repeated(4);
    QTest::newRow("10,000 characters as the default") << tenThousand << "" << "";
    QTest::newRow("10,000 characters pasted") << "" << "" << tenThousand;
    QTest::newRow("40,000 characters as the default") << fortyThousand << "" << "";
    // Typed on past QLineEdit's usual limit of 32,767.
    QTest::newRow("40,000 characters pasted, then typed on") << "" << "Öst" << fortyThousand;
}

void TestPromptDialogs::longNamesComeBackWhole()
{
    QFETCH(QString, defaultText);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);

    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm*) {
        if (!pasted.isEmpty()) {
            // The text goes through the clipboard and Ctrl+V, so the field's own paste handling is
            // tested, not just setText().
            QApplication::clipboard()->setText(pasted);
            key(Qt::Key_V, Qt::ControlModifier);
        }
        type(typed);
        key(Qt::Key_Return);
    });

    QString answer;
    m_main->pelvarInputBox("Nytt spel", "Namn:", defaultText, answer);

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    // A row has either a default or pasted text, never both. In the last row the expected length
    // is 40,000 plus the 3 letters of "Öst", so 40,003.
    const QString expected = defaultText.isEmpty() ? pasted + typed : defaultText;
    // The lengths are compared first because two numbers show at once how much was cut off.
    QCOMPARE(answer.size(), expected.size());
    // QVERIFY with == instead of QCOMPARE keeps texts of up to 40,003 characters out of the
    // failure message.
    QVERIFY(answer == expected);
}

void TestPromptDialogs::pastedLineBreaksAreKept_data()
{
    QTest::addColumn<QString>("pasted");

    QTest::newRow("LF") << "Anna\nBerg";
    // Must come back as two characters: the pair is not reduced to a single line feed.
    QTest::newRow("CR LF") << "Anna\r\nBerg";
    QTest::newRow("lone CR") << "Anna\rBerg";
    QTest::newRow("Unicode line and paragraph separators") << QString("Anna") + QChar(0x2028) + "Berg" + QChar(0x2029);
    // Covers an empty line in the middle and a break at the very end, which trimming would remove.
    QTest::newRow("several lines and a trailing break") << "a\n\nb\r\n";
}

// A name is taken exactly as entered: a pasted line break stays in it (the field shows it
// as a space, and so does the player label, which draws every name on one line).
void TestPromptDialogs::pastedLineBreaksAreKept()
{
    QFETCH(QString, pasted);

    ModalDriver driver;
    driver.expect<TpibFrm>([&](TpibFrm*) {
        // The default "Anna" is still selected at this point, so the paste replaces it and no part
        // of it is expected in the answer.
        QApplication::clipboard()->setText(pasted);
        key(Qt::Key_V, Qt::ControlModifier);
        type("!"); // the cursor stays behind the pasted text
        key(Qt::Key_Return);
    });

    QString answer;
    m_main->pelvarInputBox("Nytt spel", "Namn:", "Anna", answer);

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(answer, pasted + "!");
}

void TestPromptDialogs::questionIsAnsweredFromTheKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    // Holds one entry fewer than keys, because the last key closes the box and leaves no focus in
    // it to check.
    QTest::addColumn<QStringList>("focusAfterEachKey");
    QTest::addColumn<int>("expected");

    QTest::newRow("Enter at once") << QList<int>{Qt::Key_Return} << QStringList{} << mrYes;
    QTest::newRow("Space at once") << QList<int>{Qt::Key_Space} << QStringList{} << mrYes;
    QTest::newRow("Tab to Nej, Enter")
        << QList<int>{Qt::Key_Tab, Qt::Key_Return} << QStringList{"btnNo"} << mrNo;
    // With two buttons in the tab order, going back from Ja also ends on Nej.
    QTest::newRow("Shift+Tab wraps to Nej, Space")
        << QList<int>{Qt::Key_Backtab, Qt::Key_Space} << QStringList{"btnNo"} << mrNo;
    // The second Tab returns straight to Ja, so the question's text line is not a stop in the tab
    // order.
    QTest::newRow("Tab twice comes back to Ja")
        << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << QStringList{"btnNo", "btnYes"}
        << mrYes;
    QTest::newRow("Tab, Shift+Tab")
        << QList<int>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space} << QStringList{"btnNo", "btnYes"}
        << mrYes;
}

void TestPromptDialogs::questionIsAnsweredFromTheKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, focusAfterEachKey);
    QFETCH(int, expected);

    QString focusAtOpening;
    QStringList focusSeen;
    QString question;
    QWidget* owner = nullptr;
    ModalDriver driver;
    driver.expect<TpqbFrm>(
        [&](TpqbFrm* dialog) {
            owner = dialog->parentWidget();
            question = dialog->lbl->text();
            focusAtOpening = QApplication::focusWidget()->objectName();
            for (int i = 0; i < keys.size(); ++i) {
                key(keys[i]);
                // Skips the last key, after which the box is closing and focusWidget() may be
                // null. With three keys, the focus is read after the first two.
                if (i + 1 < keys.size())
                    focusSeen << QApplication::focusWidget()->objectName();
            }
        },
        "Avsluta");

    const int result = m_main->pelvarQuestBox("Vill du avbryta aktuell omgång?", "Avsluta");

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(owner, m_main.get());
    QCOMPARE(question, QString("Vill du avbryta aktuell omgång?"));
    QCOMPARE(focusAtOpening, QString("btnYes"));
    QCOMPARE(focusSeen, focusAfterEachKey);
    QCOMPARE(result, expected);
}

void TestPromptDialogs::questionIsAnsweredWithTheMouse_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("expected");
    QTest::newRow("Ja") << Answer::Yes << mrYes;
    QTest::newRow("Nej") << Answer::No << mrNo;
}

void TestPromptDialogs::questionIsAnsweredWithTheMouse()
{
    QFETCH(Answer, answer);
    QFETCH(int, expected);

    ModalDriver driver;
    // expectQuestion() supplies the handler here, so only the returned result is left to check.
    expectQuestion(driver, "Alternativ", answer);

    const int result = m_main->pelvarQuestBox("Ändra alternativ under pågående spel?", "Alternativ");

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(result, expected);
}

void TestPromptDialogs::titleBarCloseAnswersCancel()
{
    ModalDriver driver;
    expectQuestion(driver, "Nytt spel", Answer::TitleBarClose);

    const int result = m_main->pelvarQuestBox("Vill du avbryta aktuell omgång?", "Nytt spel");

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    // Closing gives a third result besides mrYes and mrNo. A caller that compares only with mrNo
    // does not catch it.
    QCOMPARE(result, mrCancel);
}

// Escape is tried twice, first with the focus on a button and then in the question's text line,
// because a line edit handles keys itself and could treat Escape differently.
void TestPromptDialogs::escapeLeavesQuestionOpen()
{
    bool openAfterEscape = false;
    bool openAfterEscapeInLine = false;
    ModalDriver driver;
    driver.expect<TpqbFrm>([&](TpqbFrm* dialog) {
        key(Qt::Key_Escape);
        settle();
        openAfterEscape = dialog->isVisible();
        click(dialog->lbl);
        key(Qt::Key_Escape);
        settle();
        openAfterEscapeInLine = dialog->isVisible();
        // Ends the box with a known answer. The mrNo checked below also shows that neither Escape
        // had already set a result.
        click(dialog->btnNo);
    });

    const int result = m_main->pelvarQuestBox("Vill du avbryta aktuell omgång?", "Nytt spel");

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(openAfterEscape);
    QVERIFY(openAfterEscapeInLine);
    QCOMPARE(result, mrNo);
}

void TestPromptDialogs::longTextsAreCutAtTheRightEdge_data()
{
    QTest::addColumn<bool>("question");
    QTest::newRow("name prompt") << false;
    QTest::newRow("question box") << true;
}

// The line shows the text's beginning, exactly as a short text with the same beginning.
void TestPromptDialogs::longTextsAreCutAtTheRightEdge()
{
    QFETCH(bool, question);

    const QString start = "Ange namnet på den blåa spelaren";
    // The beginning has 32 characters and the ten repeats add 230, so the text is 262 characters
    // long, far too much for the line.
    const QString longText = start + QString(" och mycket, mycket mer").repeated(10);
    QList<QImage> lines;
    QList<int> lineHeights;
    ModalDriver driver;
    // Shared by both kinds of dialog, so it receives only the line and has to close the dialog as
    // well: the question box with Enter, the name prompt by a click on its button, which it looks
    // up through the line's parent.
    auto grabLine = [&](QLineEdit* line) {
        lines << line->grab().toImage();
        lineHeights << line->height();
        if (question)
            key(Qt::Key_Return);
        else
            click(line->parentWidget()->findChild<TFlatButton*>("btn"));
    };
    // Two dialogs will open one after the other, so both handlers are registered before the first
    // call.
    for (int i = 0; i < 2; ++i) {
        if (question)
            driver.expect<TpqbFrm>([&](TpqbFrm* dialog) { grabLine(dialog->lbl); });
        else
            driver.expect<TpibFrm>([&](TpibFrm* dialog) { grabLine(dialog->lbl); });
    }
    // The order matters: the long text is grabbed first and becomes lines[0], the short one
    // becomes lines[1].
    for (const QString& text : {longText, start}) {
        if (question) {
            m_main->pelvarQuestBox(text, "Nytt spel");
        } else {
            QString answer;
            m_main->pelvarInputBox("Nytt spel", text, "Anna", answer);
        }
    }

    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    // Must pass before the list is indexed below.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lineHeights, QList<int>({33, 33}));
    const QImage& cut = lines[0];
    const QImage& reference = lines[1];
    // The size is fixed, so a long text neither widens the line nor wraps it to a second row.
    QCOMPARE(cut.size(), QSize(473, 33));
    const int compared = 200; // well inside the short text's width
    bool anyInk = false;
    for (int y = 0; y < cut.height(); ++y) {
        for (int x = 0; x < compared; ++x) {
            QCOMPARE(cut.pixel(x, y), reference.pixel(x, y));
            // The text is light on a dark ground, so a grey value above 128 counts as ink. Without
            // this, two blank images would compare equal and pass.
            anyInk = anyInk || qGray(reference.pixel(x, y)) > 128;
        }
    }
    QVERIFY(anyInk);
    // The long text runs on to the right edge.
    bool inkAtRightEdge = false;
    // Looks at the last 30 columns, 443 to 472 of the 473. Ink there shows that the text is cut by
    // the edge itself and not shortened earlier.
    for (int y = 0; y < cut.height(); ++y) {
        for (int x = cut.width() - 30; x < cut.width(); ++x)
            inkAtRightEdge = inkAtRightEdge || qGray(cut.pixel(x, y)) > 128;
    }
    QVERIFY(inkAtRightEdge);
}

QTEST_MAIN(TestPromptDialogs)
#include "tst_promptdialogs.moc"
