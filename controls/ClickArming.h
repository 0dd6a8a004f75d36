// ClickArming.h: when a press and a release of the mouse make a click, and which keys click.
#pragma once

#include <QMouseEvent>
#include <QWidget>

// A click is a left press on the control and the left release that follows, inside it.
// The second press of a double-click disarms: it never clicks a second time.
class TClickArming {
public:
    void Press(const QMouseEvent& event)
    {
        if (event.button() == Qt::LeftButton)
            m_armed = true;
    }
    void DoublePress() { m_armed = false; }
    // True when this release completes a click on `control`.
    bool Release(const QMouseEvent& event, const QWidget& control)
    {
        if (event.button() != Qt::LeftButton || !m_armed)
            return false;
        m_armed = false;
        return control.rect().contains(event.position().toPoint());
    }

private:
    bool m_armed = false; // a left press inside, waiting for its release
};

// The keys that click a focused control, as a press of the mouse would.
inline bool IsClickKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
