// ModalDriver.h: answers the modal dialogs that a test opens, with real keys and clicks.
#pragma once

#include "UserInput.h" // what the answers send

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Create one before the call that opens the dialogs and queue an answer for each, in the
// order they will open. Every 10 ms it looks at QApplication::activeModalWidget(); once the
// next expected dialog is up and has become the active window (so that the keyboard focus is
// real), it runs that answer inside the dialog's own modal loop. The answer sends keys and
// clicks; anything it leaves to be checked afterwards it records in the test's variables.
//
// Safety net: a modal widget still open `safetyMs` after the driver started or after the last
// answer is closed, like a title-bar close, and recorded. A test checks `problems()` is empty.
class ModalDriver {
public:
    explicit ModalDriver(int safetyMs = 5000);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // The next modal dialog must be a `Dialog` (and carry `title`, when one is given).
    template <class Dialog>
    ModalDriver& expect(std::function<void(Dialog*)> answer, const QString& title = QString())
    {
        Step step;
        step.description = QString::fromLatin1(Dialog::staticMetaObject.className());
        if (!title.isNull())
            step.description += QStringLiteral(" \"%1\"").arg(title);
        step.matches = [title](QWidget* widget) {
            return qobject_cast<Dialog*>(widget) != nullptr
                   && (title.isNull() || widget->windowTitle() == title);
        };
        step.answer = [answer](QWidget* widget) { answer(qobject_cast<Dialog*>(widget)); };
        m_steps.push_back(std::move(step));
        return *this;
    }

    int answered() const { return m_answered; }
    // Empty when every queued answer ran and the safety net closed nothing; else what went wrong.
    QString problems() const;

private:
    struct Step {
        QString description;
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> answer;
    };

    void tick();
    void rescue(QWidget* modal);

    std::deque<Step> m_steps;
    QTimer m_timer;
    QElapsedTimer m_sinceProgress;
    int m_safetyMs;
    int m_answered = 0;
    bool m_busy = false;
    QPointer<QWidget> m_lastAnswered;
    QStringList m_problems;
};
