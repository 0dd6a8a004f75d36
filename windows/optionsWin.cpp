// optionsWin.cpp: the options dialog's layout and handlers.
#include "optionsWin.h"

#include "AtSpiBridge.h"
#include "FlatButtonFactory.h"
#include "GameState.h"

#include <QLabel>

ToptionsFrm::ToptionsFrm(QWidget* owner)
    : TPelvarDialog(owner, QSize(528, 223))
{
    setObjectName(QStringLiteral("optionsFrm"));
    setWindowTitle(QStringLiteral("Alternativ"));

    const auto toggle = [this](const char* name, const char* caption, int left, int top) {
        return CreateFlatButton(this, name, caption, QRect(left, top, 113, 41), true,
                                [this](QObject* sender) { ToggleBtn(sender); });
    };
    // The layout shows the default rules; FormCreate replaces them with the current ones.
    btnFill = toggle("btnFill", "Fyll nedåt", 16, 16);
    btnHor = toggle("btnHor", "Horisontellt", 16, 104);
    btnVert = toggle("btnVert", "Vertikalt", 144, 104);
    btnDP = toggle("btnDP", "Diagonalt (+)", 272, 104);
    btnDM = toggle("btnDM", "Diagonalt (-)", 400, 104);
    for (TFlatButton* direction : {btnHor, btnVert, btnDP, btnDM})
        direction->SetDown(true);
    btnOK = CreateFlatButton(this, "btnOK", "OK", QRect(400, 167, 113, 41), true,
                             [this](QObject* sender) { btnOKClick(sender); });

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("Vinnande ställningar:"));
    Label1->move(16, 80);
    Label1->resize(Label1->sizeHint().width(), 19); // sized to the text on one line

    btnN = CreateFlatButton<TTagButton>(this, "btnN", "4 i rad", QRect(144, 16, 113, 41), true,
                                        [this](QObject* sender) { btnNClick(sender); });
    btnN->Tag = DefaultRowLength;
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
    AnswerAtSpiQuestions(); // the toggles read as toggle buttons, pressed or not
    btnOK->setFocus(Qt::ActiveWindowFocusReason);
}

void ToptionsFrm::captionN()
{
    btnN->SetCaption(QString::number(btnN->Tag) + QStringLiteral(" i rad"));
    if (btnN->hasFocus())
        ReportNewName(*btnN, btnN->Caption()); // heard as it changes, "5 i rad"
}
