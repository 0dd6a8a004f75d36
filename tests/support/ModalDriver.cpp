// ModalDriver.cpp: polling for the expected modal dialog, answering it, and the safety net.
#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

ModalDriver::ModalDriver(int safetyMs)
    : m_safetyMs(safetyMs)
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_timer.start();
    m_sinceProgress.start();
}

ModalDriver::~ModalDriver()
{
    m_timer.stop();
}

QString ModalDriver::problems() const
{
    QStringList all = m_problems;
    for (const Step& step : m_steps)
        all << QStringLiteral("never answered: %1").arg(step.description);
    return all.join(QLatin1Char('\n'));
}

void ModalDriver::tick()
{
    if (m_busy)
        return; // an answer is running, or waiting for its window to become active
    // A dialog that has closed may be shown again, and then it is new.
    if (m_lastAnswered && !m_lastAnswered->isVisible())
        m_lastAnswered = nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // A dialog whose answer left it open is not the next one.
    const bool fresh = modal != m_lastAnswered.data();
    if (fresh && !m_steps.empty() && m_steps.front().matches(modal)) {
        m_busy = true;
        const QPointer<QWidget> dialog(modal);
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        m_lastAnswered = dialog;
        // Before the window is active there is no focus widget to send keys to; and until the
        // application agrees, keys may still reach the owner's focused button.
        const bool active = QTest::qWaitForWindowActive(modal)
            && QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, 5000);
        // What the dialog queued as it took the focus (a prompt under a screen reader selects
        // its name then) is part of the dialog as the player meets it.
        if (active)
            QCoreApplication::sendPostedEvents();
        if (active && dialog) {
            step.answer(dialog);
            ++m_answered;
        } else {
            m_problems << QStringLiteral("never became the active window: %1").arg(step.description);
        }
        m_sinceProgress.restart();
        m_busy = false;
        return;
    }
    if (m_sinceProgress.elapsed() > m_safetyMs) {
        rescue(modal);
        m_sinceProgress.restart();
    }
}

void ModalDriver::rescue(QWidget* modal)
{
    m_problems << QStringLiteral("left open, closed by the safety net: %1 \"%2\"")
                      .arg(QString::fromLatin1(modal->metaObject()->className()),
                           modal->windowTitle());
    const QPointer<QWidget> guard(modal);
    modal->close();
    if (guard && guard->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
            dialog->done(QDialog::Rejected);
        else
            guard->hide();
    }
}
