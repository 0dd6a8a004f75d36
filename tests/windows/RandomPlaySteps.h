// RandomPlaySteps.h: what the random player's steps share: the texts of the questions they
// answer, a dialog's settings as text, and waiting on the event loop for a condition.
#pragma once

#include "optionsWin.h"
#include "FlatButton.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QTimer>

#include <functional>

namespace RandomPlay {

inline const QString bluePrompt = QStringLiteral("Ange namnet på den blåa spelaren:");
inline const QString redPrompt = QStringLiteral("Ange namnet på den röda spelaren:");
inline const QString abandonQuestion = QStringLiteral("Vill du avbryta aktuell omgång?");

inline QString describeDialog(const ToptionsFrm& dialog)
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
inline bool processEventsUntil(const std::function<bool()>& done, int timeoutMs)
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

} // namespace RandomPlay
