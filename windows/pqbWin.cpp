// pqbWin.cpp: the question box's layout and handlers.
#include "pqbWin.h"

#include "FlatButtonFactory.h"

#include <QLineEdit>

TpqbFrm::TpqbFrm(QWidget* owner)
    : TPelvarDialog(owner, QSize(484, 84))
{
    setObjectName(QStringLiteral("pqbFrm"));

    lbl = CreatePromptLine();
    btnYes = CreateFlatButton(this, "btnYes", "Ja", QRect(280, 40, 92, 33), true,
                              [this](QObject* sender) { btnYesClick(sender); });
    btnNo = CreateFlatButton(this, "btnNo", "Nej", QRect(384, 40, 92, 33), true,
                             [this](QObject* sender) { btnNoClick(sender); });

    setTabOrder(lbl, btnYes);
    setTabOrder(btnYes, btnNo);
}

void TpqbFrm::btnYesClick(QObject*)
{
    SetModalResult(mrYes);
}

void TpqbFrm::btnNoClick(QObject*)
{
    SetModalResult(mrNo);
}

void TpqbFrm::showEvent(QShowEvent* event)
{
    TPelvarDialog::showEvent(event);
    lbl->home(false); // a long question is cut at the right edge, not scrolled to its end
    setAccessibleDescription(lbl->text()); // read out with the caption as the box opens
    btnYes->setFocus(Qt::ActiveWindowFocusReason);
}
