// optionsWin.cpp: the options dialog's layout and handlers.
#include "optionsWin.h"

#include "AtSpiBridge.h"
#include "FlatButtonFactory.h"
#include "GameState.h"

#include <QLabel>

#include <algorithm>

namespace {

// The rule toggles: the member, its name, caption and place, the setting its Down state holds
// while the dialog is open, and what the layout shows before FormCreate (the default rules).
struct Toggle {
    TFlatButton* ToptionsFrm::*member;
    const char* name;
    const char* caption;
    QPoint place;
    bool* setting;
    bool layoutDown;
};

const Toggle toggles[] = {
    {&ToptionsFrm::btnFill, "btnFill", "Fyll nedåt", {16, 16}, &FillDown, false},
    {&ToptionsFrm::btnHor, "btnHor", "Horisontellt", {16, 104}, &WinHorizontal, true},
    {&ToptionsFrm::btnVert, "btnVert", "Vertikalt", {144, 104}, &WinVertical, true},
    {&ToptionsFrm::btnDP, "btnDP", "Diagonalt (+)", {272, 104}, &WinDiagonalPlus, true},
    {&ToptionsFrm::btnDM, "btnDM", "Diagonalt (-)", {400, 104}, &WinDiagonalMinus, true},
};

constexpr QSize buttonSize(113, 41);

} // namespace

ToptionsFrm::ToptionsFrm(QWidget* owner)
    : TPelvarDialog(owner, QSize(528, 223))
{
    setObjectName(QStringLiteral("optionsFrm"));
    setWindowTitle(QStringLiteral("Alternativ"));

    // The layout shows the default rules; FormCreate replaces them with the current ones.
    for (const Toggle& toggle : toggles) {
        this->*toggle.member = CreateFlatButton(this, toggle.name, toggle.caption, QRect(toggle.place, buttonSize), true,
                                                [this](QObject* sender) { ToggleBtn(sender); });
        (this->*toggle.member)->Toggle = true;
    }
    for (const Toggle& toggle : toggles) {
        if (toggle.layoutDown)
            (this->*toggle.member)->SetDown(true);
    }
    btnOK = CreateFlatButton(this, "btnOK", "OK", QRect(QPoint(400, 167), buttonSize), true,
                             [this](QObject* sender) { btnOKClick(sender); });

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("Vinnande ställningar:"));
    Label1->move(16, 80);
    Label1->resize(Label1->sizeHint().width(), 19); // sized to the text on one line

    btnN = CreateFlatButton<TTagButton>(this, "btnN", "4 i rad", QRect(QPoint(144, 16), buttonSize), true,
                                        [this](QObject* sender) { btnNClick(sender); });
    btnN->Tag = DefaultRowLength;
    OnClose = [this](QObject* sender) { FormClose(sender); };

    // From OK, at the focus when the dialog opens, to the settings in reading order.
    QList<QWidget*> settings{btnN};
    for (const Toggle& toggle : toggles)
        settings << this->*toggle.member;
    std::stable_sort(settings.begin(), settings.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QWidget* previous = btnOK;
    for (QWidget* setting : std::as_const(settings)) {
        setTabOrder(previous, setting);
        previous = setting;
    }

    FormCreate(this);
}

void ToptionsFrm::FormCreate(QObject*)
{
    for (const Toggle& toggle : toggles)
        (this->*toggle.member)->SetDown(*toggle.setting);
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
    for (const Toggle& toggle : toggles)
        *toggle.setting = (this->*toggle.member)->Down();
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
