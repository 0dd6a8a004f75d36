// pqbWin.cpp: the question box's layout and handlers.
#include "pqbWin.h"

#include "FlatButton.h"

#include <QLineEdit>

TpqbFrm::TpqbFrm(QWidget* owner)
    : TPelvarDialog(owner, QSize(484, 84))
{
    setObjectName(QStringLiteral("pqbFrm"));

    lbl = CreateTextLine(8, 7, 473, 33);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setReadOnly(true);
    lbl->setFocusPolicy(Qt::ClickFocus);

    auto makeButton = [this](const char* name, const char* caption, int left) {
        auto* button = new TFlatButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 40, 92, 33);
        button->SetCaption(QString::fromUtf8(caption));
        button->ClickFocus = true;
        button->SetTabStop(true);
        button->setFont(TahomaFont(16));
        return button;
    };
    btnYes = makeButton("btnYes", "Ja", 280);
    btnYes->OnClick = [this](QObject* sender) { btnYesClick(sender); };
    btnNo = makeButton("btnNo", "Nej", 384);
    btnNo->OnClick = [this](QObject* sender) { btnNoClick(sender); };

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
