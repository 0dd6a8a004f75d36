// StandardLook.cpp: the standard colour scheme and style, held on the game's windows.
#include "StandardLook.h"

#include <QApplication>
#include <QChildEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// The standard colour scheme, as Qt shows it with no desktop theme. Inactive windows look
// as active ones do; disabled ones grey their text.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;
    QRgb disabled;
};
constexpr RoleColours standardColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};
static_assert(std::size(standardColours) == QPalette::NColorRoles, "every role has its colours");

void keepStandardStyle(QWidget& widget)
{
    if (widget.style() != StandardStyle())
        widget.setStyle(StandardStyle());
}

// Puts the standard style on every widget that joins the window, however deep: a widget's
// own style is not passed on to its children.
class StandardStyleKeeper : public QObject {
public:
    explicit StandardStyleKeeper(QWidget& window)
        : QObject(&window)
    {
        watch(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
                watch(*static_cast<QWidget*>(child));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget& widget)
    {
        keepStandardStyle(widget);
        widget.installEventFilter(this);
        for (QObject* child : widget.children()) {
            if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
                watch(*static_cast<QWidget*>(child));
        }
    }
};

} // namespace

QPalette StandardPalette()
{
    QPalette palette;
    for (const RoleColours& colours : standardColours) {
        palette.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.normal));
        palette.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.normal));
        palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    return palette;
}

QStyle* StandardStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp); // goes with the application
    }
    return style;
}

void HoldStandardLook(QWidget& window)
{
    window.setPalette(StandardPalette());
    new StandardStyleKeeper(window);
}
