// PelvarDialog.cpp: the shared dialog frame, its look and its modal results.
#include "PelvarDialog.h"

#include "AppFonts.h"
#include "Color.h"
#include "DialogPlacement.h"
#include "StandardLook.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

TPelvarDialog::TPelvarDialog(QWidget* owner, QSize clientSize)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    setFixedSize(clientSize);
    HoldStandardLook(*this);
    SetPaletteColours(*this, {{QPalette::Window, clBlack}, {QPalette::WindowText, clWhite}});
    setAutoFillBackground(true);
    setFont(TahomaFont(16));
}

void TPelvarDialog::SetModalResult(TModalResult value)
{
    m_modalResult = value;
    if (value == mrNone)
        return;
    // The handler that set the result finishes first; then the dialog ends, as a modal loop
    // that checks the result after every message would.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_modalResult != mrNone && isVisible())
                done(m_modalResult);
        },
        Qt::QueuedConnection);
}

TModalResult TPelvarDialog::ShowModal()
{
    return exec();
}

int TPelvarDialog::exec()
{
    m_modalResult = mrNone;
    centreOnScreen();
    return QDialog::exec();
}

void TPelvarDialog::done(int result)
{
    // QDialog's own "rejected" (0) can only mean a close without a button.
    m_modalResult = result == mrNone ? mrCancel : result;
    if (!CallHandler(OnClose, this))
        return; // the handler destroyed the dialog
    QDialog::done(m_modalResult);
}

void TPelvarDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape does nothing in any dialog; QDialog would close on it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Past QDialog, whose Enter would look for a default push button.
    QWidget::keyPressEvent(event);
}

void TPelvarDialog::closeEvent(QCloseEvent* event)
{
    if (isVisible())
        done(mrCancel);
    event->accept();
}

QLineEdit* TPelvarDialog::CreateTextLine(int left, int top, int width, int height, const QString& text)
{
    auto* line = new QLineEdit(text, this);
    line->setGeometry(left, top, width, height);
    line->setFrame(false);
    line->setFont(TahomaFont(21));
    // White: the window colour of the standard scheme. A dark scheme's window colour would
    // vanish into the black field, the text cursor with it.
    SetPaletteColours(*line, {{QPalette::Base, clBlack}, {QPalette::Text, clWhite}});
    return line;
}

QLineEdit* TPelvarDialog::CreatePromptLine()
{
    QLineEdit* line = CreateTextLine(8, 7, 473, 33);
    line->setObjectName(QStringLiteral("lbl"));
    line->setReadOnly(true);
    line->setFocusPolicy(Qt::ClickFocus);
    return line;
}

void TPelvarDialog::centreOnScreen()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        CentreOnScreen(this, screen);
}
