// aboutWin.cpp: the about box's layout and its one handler.
#include "aboutWin.h"

#include "AppFonts.h"
#include "BuildInfo.h"
#include "Color.h"
#include "FlatButtonFactory.h"
#include "Hyperlink.h"

#include <QLabel>

namespace {

// Sized to the text on one line, 19 pixels high.
void fitOneLine(QLabel* label, int left, int top)
{
    // The width is measured from the text and font the label has now, so callers set both first.
    label->move(left, top);
    label->resize(label->sizeHint().width(), 19);
}

} // namespace

TaboutFrm::TaboutFrm(QWidget* owner)
    : TPelvarDialog(owner, QSize(448, 110))
{
    setObjectName(QStringLiteral("aboutFrm"));
    setWindowTitle(QStringLiteral("Om Pelvar"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // QLabel's default format guesses rich text from the content; plain text shows markup as
    // typed.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("Pelvar"));
    fitOneLine(Label1, 16, 16);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setText(QString::fromUtf8(PelvarNotice));
    fitOneLine(Label2, 16, 40);

    Hyperlink1 = new THyperlink(this);
    Hyperlink1->setObjectName(QStringLiteral("Hyperlink1"));
    // White and underlined on the black box, in place of the link's own blue.
    QFont linkFont = TahomaFont(16);
    linkFont.setUnderline(true);
    Hyperlink1->setFont(linkFont);
    SetPaletteColours(*Hyperlink1, {{QPalette::WindowText, clWhite}});
    Hyperlink1->SetCaption(QString::fromUtf8(PelvarWebsite));
    Hyperlink1->URL = QString::fromUtf8(PelvarWebsite);
    // Fitted only after the font and caption are set; earlier, the width would be measured without
    // them.
    fitOneLine(Hyperlink1, 16, 72);

    // The right edge falls at 336 + 100 = 436, 12 pixels short of the 448 width given to the base
    // class.
    btnOK = CreateFlatButton(this, "btnOK", "OK", QRect(336, 56, 100, 41), true,
                             [this](QObject* sender) { btnOKClick(sender); });
}

void TaboutFrm::btnOKClick(QObject*)
{
    SetModalResult(mrOK);
}

void TaboutFrm::showEvent(QShowEvent* event)
{
    TPelvarDialog::showEvent(event);
    // Done at every show, after the base class has handled it, so OK regains the focus when the
    // box is shown again.
    btnOK->setFocus(Qt::ActiveWindowFocusReason);
}
