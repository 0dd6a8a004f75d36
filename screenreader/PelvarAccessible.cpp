// PelvarAccessible.cpp: the interfaces of the flat buttons, the link, the player label and the
// clock, and the one factory that hands them and the board's out.
#include "PelvarAccessible.h"

#include "BoardAccessible.h"
#include "FlatButton.h"
#include "Hyperlink.h"
#include "PlayerInput.h"
#include "LocaleTime.h"
#include "StatusAnnouncement.h"

#include <QAccessibleWidget>
#include <QDate>
#include <QLabel>

namespace {

class TFlatButtonAccessible : public QAccessibleWidget {
public:
    explicit TFlatButtonAccessible(TFlatButton* button)
        : QAccessibleWidget(button, QAccessible::PushButton)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return button()->Caption();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->Toggle) {
            s.checkable = true;
            s.checked = button()->Down();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (button()->Toggle)
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name != pressAction() && name != toggleAction())
            return QAccessibleWidget::doAction(name);
        PressFromKeyboard(*button());
    }

private:
    TFlatButton* button() const { return static_cast<TFlatButton*>(widget()); }
};

// The borderless main window is still a window, named by its title, "Pelvar". Fading out it
// is no longer the active window: a screen reader, which speaks a window as it becomes
// active, says nothing of a game that is closing as the last question goes away.
class TMainWindowAccessible : public QAccessibleWidget {
public:
    explicit TMainWindowAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const TInputWindow* window = InputWindowOf(*widget());
        if (window && window->Closing())
            s.active = false;
        return s;
    }
};

class THyperlinkAccessible : public QAccessibleWidget {
public:
    explicit THyperlinkAccessible(THyperlink* link)
        : QAccessibleWidget(link, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* link = static_cast<THyperlink*>(widget());
        switch (t) {
        case QAccessible::Name: return link->Caption();
        case QAccessible::Value: return link->URL;
        default: return QAccessibleWidget::text(t);
        }
    }
};

// A label read by its text: the player label as the status line, the clock as text with
// the long date for its description, as its hint shows it. The status line holds the
// game's notification for screen readers.
class TLabelAccessible : public QAccessibleWidget {
public:
    TLabelAccessible(QLabel* label, QAccessible::Role role)
        : QAccessibleWidget(label, role)
    {
    }

    // Potentially visible even while the fades hide it: Qt 6.4 tells a screen reader only
    // that it is showing again once it appears, and one that read the label while it was
    // hidden would otherwise keep it as never visible, skipping it in the status line
    // command and in flat review. Whether it is on screen is "showing", which stays true.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = false;
        return s;
    }

    int childCount() const override { return announcement() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && announcement() ? QAccessible::queryAccessibleInterface(announcement()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && announcement() && child->object() == announcement() ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<QLabel*>(widget());
        if (t == QAccessible::Name)
            return label->text();
        if (t == QAccessible::Description && label->objectName() == QLatin1String("lblClock"))
            return LongDateText(QDate::currentDate(), QLocale());
        return QAccessibleWidget::text(t);
    }

private:
    TStatusAnnouncement* announcement() const
    {
        return TStatusAnnouncement::Find(*static_cast<QLabel*>(widget()));
    }
};

QAccessibleInterface* pelvarFactory(const QString& className, QObject* object)
{
    if (QAccessibleInterface* announcement = AccessibleAnnouncement(object))
        return announcement;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (QAccessibleInterface* part = AccessibleBoardPart(className, widget))
        return part;
    if (className == QLatin1String("TFlatButton"))
        return new TFlatButtonAccessible(static_cast<TFlatButton*>(widget));
    if (className == QLatin1String("TmainFrm"))
        return new TMainWindowAccessible(widget);
    if (className == QLatin1String("THyperlink"))
        return new THyperlinkAccessible(static_cast<THyperlink*>(widget));
    // Known by name: their interfaces are asked for while the window is still being built.
    if (widget->parentWidget() && widget->parentWidget()->objectName() == QLatin1String("mainFrm")) {
        if (widget->objectName() == QLatin1String("lblPlayer"))
            return new TLabelAccessible(static_cast<QLabel*>(widget), QAccessible::StatusBar);
        if (widget->objectName() == QLatin1String("lblClock"))
            return new TLabelAccessible(static_cast<QLabel*>(widget), QAccessible::StaticText);
    }
    return nullptr;
}

} // namespace

void InstallPelvarAccessibility()
{
    QAccessible::installFactory(pelvarFactory);
}

void ReportWindowActivity(QWidget& window)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.active = true;
    QAccessibleStateChangeEvent event(&window, changed);
    QAccessible::updateAccessibility(&event);
}
