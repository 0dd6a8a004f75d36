// FlatButton.cpp: painting, focus, keys and clicks of the flat button.
#include "FlatButton.h"

#include "DottedOutline.h"
#include "RepaintOnChange.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr TColor downFace = RGB(255, 211, 137);
constexpr TColor focusedFace = RGB(102, 102, 102);

// Black or white, whichever stands out on the face. The stored value's bytes are used as
// they are, without resolving a system colour first.
QColor contrastTo(TColor face)
{
    const unsigned average = (static_cast<unsigned>(GetRValue(face))
                              + static_cast<unsigned>(GetGValue(face))
                              + static_cast<unsigned>(GetBValue(face))) / 3;
    return average >= 128 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

// The system's focus rectangle: every other pixel of the outline inverted, so that drawing
// it twice would restore the picture.
void drawFocusRect(QPainter& painter, const QRect& r)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    DrawDottedOutline(painter, r, QColor(255, 255, 255));
    painter.restore();
}

} // namespace

TFlatButton::TFlatButton(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TFlatButton::SetCaption(const QString& value)
{
    if (RepaintOnChange(*this, m_caption, value))
        setAccessibleName(value);
}

void TFlatButton::SetDown(bool value)
{
    if (!RepaintOnChange(*this, m_down, value))
        return;
    // A toggle's Down is its checked state for assistive technology.
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

TColor TFlatButton::Color() const
{
    if (m_parentColor && parentWidget())
        return FromQColor(parentWidget()->palette().color(QPalette::Window));
    return m_color;
}

void TFlatButton::SetColor(TColor value)
{
    if (value == Color())
        return;
    m_color = value;
    m_parentColor = false;
    repaint();
}

void TFlatButton::SetParentColor(bool value)
{
    if (m_parentColor && !value)
        m_color = Color(); // keeps the colour it showed
    RepaintOnChange(*this, m_parentColor, value);
}

bool TFlatButton::TabStop() const
{
    return (focusPolicy() & Qt::TabFocus) != 0;
}

void TFlatButton::SetTabStop(bool value)
{
    // Never Qt's click focus: a press focuses the button only through ClickFocus.
    setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

void TFlatButton::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const bool focused = hasFocus();
    const TColor face = m_down ? downFace : focused ? focusedFace : Color();
    const QColor faceColor = ToQColor(face);
    const QColor contrast = contrastTo(face);

    QPainter painter(this);
    painter.fillRect(0, 0, w, h, faceColor);
    painter.fillRect(0, 0, w, 1, contrast);
    painter.fillRect(0, h - 1, w, 1, contrast);
    painter.fillRect(0, 0, 1, h, contrast);
    painter.fillRect(w - 1, 0, 1, h, contrast);

    if (!m_caption.isEmpty()) {
        painter.setFont(font());
        const QFontMetrics metrics = painter.fontMetrics();
        const int textWidth = metrics.horizontalAdvance(m_caption);
        const int textHeight = metrics.height();
        const int x = w / 2 - textWidth / 2;
        const int y = h / 2 - textHeight / 2;
        painter.fillRect(x, y, textWidth, textHeight, faceColor);
        painter.setPen(contrast);
        painter.drawText(x, y + metrics.ascent(), m_caption);
    }

    if (focused)
        drawFocusRect(painter, QRect(QPoint(4, 4), QPoint(w - 6, h - 6)));
}

void TFlatButton::mousePressEvent(QMouseEvent* event)
{
    m_click.Press(*event);
    pressed(event);
}

void TFlatButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint p = event->position().toPoint();
    if (m_click.Release(*event, *this) && !CallHandler(OnClick, this))
        return;
    CallHandler(OnMouseUp, this, event->button(), event->modifiers(), p.x(), p.y());
}

void TFlatButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click: a press, but it never clicks a second time.
    m_click.DoublePress();
    pressed(event);
}

// Any press: OnMouseDown, then the focus when the button takes it on a click.
void TFlatButton::pressed(QMouseEvent* event)
{
    event->accept();
    const QPoint p = event->position().toPoint();
    if (!CallHandler(OnMouseDown, this, event->button(), event->modifiers(), p.x(), p.y()))
        return;
    if (ClickFocus && isVisible() && isEnabled())
        setFocus(Qt::MouseFocusReason);
}

void TFlatButton::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (!CallHandler(OnKeyDown, this, key, event->modifiers()))
        return;
    if (key == 0) {
        event->accept(); // the handler dealt with it
        return;
    }
    if (IsClickKey(key) && OnClick) {
        event->accept();
        CallHandler(OnClick, this);
        return;
    }
    QWidget::keyPressEvent(event); // left for the window
}

void TFlatButton::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    if (!CallHandler(OnKeyUp, this, key, event->modifiers()))
        return;
    if (key == 0) {
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TFlatButton::focusInEvent(QFocusEvent*)
{
    repaint();
    CallHandler(OnEnter, this);
}

void TFlatButton::focusOutEvent(QFocusEvent*)
{
    repaint();
    CallHandler(OnExit, this);
}

void TFlatButton::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden button cannot keep the focus, or Space and Enter would still click it. Qt
    // moves the focus on only in the active window and only where another widget takes it;
    // a window that is itself hiding keeps its focus for when it shows again.
    if (window()->isVisible() && window()->focusWidget() == this)
        clearFocus();
}
