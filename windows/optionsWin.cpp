// optionsWin.cpp: the options dialog's layout and handlers.
#include "optionsWin.h"

#include "GameState.h"

#include <QLabel>

ToptionsFrm::ToptionsFrm(QWidget* owner)
    : TPelvarDialog(owner, QSize(528, 223))
{
    setObjectName(QStringLiteral("optionsFrm"));
    setWindowTitle(QStringLiteral("Alternativ"));

    auto place = [this](TFlatButton* button, const char* name, const char* caption, int left,
                        int top, bool down) {
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, top, 113, 41);
        button->SetCaption(QString::fromUtf8(caption));
        button->SetDown(down);
        button->ClickFocus = true;
        button->SetTabStop(true);
        return button;
    };
    // The layout shows the default rules; FormCreate replaces them with the current ones.
    btnFill = place(new TFlatButton(this), "btnFill", "Fyll nedåt", 16, 16, false);
    btnHor = place(new TFlatButton(this), "btnHor", "Horisontellt", 16, 104, true);
    btnVert = place(new TFlatButton(this), "btnVert", "Vertikalt", 144, 104, true);
    btnDP = place(new TFlatButton(this), "btnDP", "Diagonalt (+)", 272, 104, true);
    btnDM = place(new TFlatButton(this), "btnDM", "Diagonalt (-)", 400, 104, true);
    btnOK = place(new TFlatButton(this), "btnOK", "OK", 400, 167, false);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("Vinnande ställningar:"));
    Label1->move(16, 80);
    Label1->resize(Label1->sizeHint().width(), 19); // sized to the text on one line

    btnN = new TTagButton(this);
    place(btnN, "btnN", "4 i rad", 144, 16, false);
    btnN->Tag = DefaultRowLength;

    for (TFlatButton* toggle : {btnFill, btnHor, btnVert, btnDP, btnDM})
        toggle->OnClick = [this](QObject* sender) { ToggleBtn(sender); };
    btnN->OnClick = [this](QObject* sender) { btnNClick(sender); };
    btnOK->OnClick = [this](QObject* sender) { btnOKClick(sender); };
    OnClose = [this](QObject* sender) { FormClose(sender); };

    setTabOrder(btnOK, btnFill);
    setTabOrder(btnFill, btnN);
    setTabOrder(btnN, btnHor);
    setTabOrder(btnHor, btnVert);
    setTabOrder(btnVert, btnDP);
    setTabOrder(btnDP, btnDM);

    FormCreate(this);
}

void ToptionsFrm::FormCreate(QObject*)
{
    btnFill->SetDown(FillDown);
    btnHor->SetDown(WinHorizontal);
    btnVert->SetDown(WinVertical);
    btnDP->SetDown(WinDiagonalPlus);
    btnDM->SetDown(WinDiagonalMinus);
    btnN->Tag = RowLength;
    captionN();
}

void ToptionsFrm::ToggleBtn(QObject* sender)
{
    if (auto* button = qobject_cast<TFlatButton*>(sender))
        button->SetDown(!button->Down());
}

void ToptionsFrm::btnNClick(QObject*)
{
    btnN->Tag = btnN->Tag >= LongestRowLength ? ShortestRowLength : btnN->Tag + 1;
    captionN();
}

void ToptionsFrm::btnOKClick(QObject*)
{
    SetModalResult(mrOK);
}

void ToptionsFrm::FormClose(QObject*)
{
    FillDown = btnFill->Down();
    WinHorizontal = btnHor->Down();
    WinVertical = btnVert->Down();
    WinDiagonalPlus = btnDP->Down();
    WinDiagonalMinus = btnDM->Down();
    RowLength = btnN->Tag;
}

void ToptionsFrm::showEvent(QShowEvent* event)
{
    TPelvarDialog::showEvent(event);
    btnOK->setFocus(Qt::ActiveWindowFocusReason);
}

void ToptionsFrm::captionN()
{
    btnN->SetCaption(QString::number(btnN->Tag) + QStringLiteral(" i rad"));
}
