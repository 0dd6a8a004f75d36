// mainWinPrompts.cpp: the main window's two ways of asking: a line of text and yes or no.
#include "mainWin.h"

#include "pibWin.h"
#include "pqbWin.h"

#include <QLineEdit>
#include <QPointer>

// Each prompt is built for one question, given its caption and text, and run with ShowModal, whose
// result decides the outcome; the text prompt does this through askName, which takes a dialog
// already made.
void TmainFrm::pelvarInputBox(const QString& caption, const QString& prompt,
                              const QString& defaultText, QString& answer)
{
    ScopedDialog<TpibFrm> pibFrm(this, defaultText);
    askName(pibFrm.get(), caption, prompt, answer);
}

void TmainFrm::askName(TpibFrm* prompt, const QString& caption, const QString& question, QString& answer)
{
    // Becomes null if the prompt is destroyed while ShowModal runs, so the test below leaves
    // `answer` as it was.
    const QPointer<TpibFrm> pibFrm(prompt);
    pibFrm->setWindowTitle(caption);
    pibFrm->lbl->setText(question);
    const TModalResult result = pibFrm->ShowModal();
    if (result == mrOK && pibFrm)
        answer = pibFrm->edit->text();
}

TModalResult TmainFrm::pelvarQuestBox(const QString& question, const QString& caption)
{
    ScopedDialog<TpqbFrm> pqbFrm(this);
    pqbFrm->setWindowTitle(caption);
    pqbFrm->lbl->setText(question);
    return pqbFrm->ShowModal();
}
