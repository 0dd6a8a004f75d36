// pibWin.cpp: the name prompt's layout and handlers.
#include "pibWin.h"

#include "AtSpiBridge.h"
#include "FlatButtonFactory.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

TpibFrm::TpibFrm(QWidget* owner, const QString& offered)
    : TPelvarDialog(owner, QSize(484, 84))
{
    setObjectName(QStringLiteral("pibFrm"));

    edit = CreateTextLine(7, 47, 370, 33, offered);
    edit->setObjectName(QStringLiteral("edit"));
    // A name has no length limit; QLineEdit's own would cut it at 32,767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->installEventFilter(this);

    lbl = CreatePromptLine();
    btn = CreateFlatButton(this, "btn", "OK", QRect(384, 40, 92, 33), false,
                           [this](QObject* sender) { btnClick(sender); });

    setTabOrder(edit, lbl);
    setTabOrder(lbl, btn);
}

void TpibFrm::btnClick(QObject*)
{
    SetModalResult(mrOK);
}

void TpibFrm::editKeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // Enter confirms whatever Shift or Ctrl are held; keypad Enter is Enter too.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        btnClick(btn);
        key = 0;
    }
}

bool TpibFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit && event->type() == QEvent::FocusIn && m_selectOnFocus) {
        // The dialog gives the field a stand-in focus as it shows, before it is the active
        // window, and the field selects its text for it: heard ahead of the dialog.
        if (!isActiveWindow())
            return true;
        m_selectOnFocus = false;
        // Once the screen reader has heard the field take the focus: it reads the field
        // with its selection then, and the selection's own event brings nothing new.
        QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    if (watched == edit && event->type() == QEvent::KeyPress) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        editKeyDown(edit, key, keyEvent->modifiers());
        if (key == 0)
            return true;
    }
    return TPelvarDialog::eventFilter(watched, event);
}

void TpibFrm::showEvent(QShowEvent* event)
{
    TPelvarDialog::showEvent(event);
    AnswerAtSpiQuestions(); // the offered name is read whole
    lbl->home(false); // a long prompt is cut at the right edge, not scrolled to its end
    edit->setAccessibleName(lbl->text()); // a screen reader names the field by its prompt
    // A screen reader speaks a selection as it changes, even in a field without the focus:
    // made now, the offered name would be heard once ahead of the dialog and again with it.
    if (QAccessible::isActive())
        m_selectOnFocus = true;
    else
        edit->selectAll();
    edit->setFocus(Qt::ActiveWindowFocusReason);
}

bool TpibFrm::focusNextPrevChild(bool next)
{
    const bool moved = TPelvarDialog::focusNextPrevChild(next);
    // The name field is the only tab stop: Tab lands on it again and selects its text, as
    // any keyboard focus does.
    if (focusWidget() == edit)
        edit->selectAll();
    return moved;
}
