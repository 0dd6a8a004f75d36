// FlatButton.h: the program's push button, flat with a one-pixel outline; also a toggle.
#pragma once

#include "ClickArming.h"
#include "Color.h"
#include "Events.h"

#include <QWidget>

class TFlatButton : public QWidget {
    Q_OBJECT
public:
    explicit TFlatButton(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    bool Down() const { return m_down; }
    void SetDown(bool value);

    // A mouse press moves the keyboard focus to the button, even when it is no tab stop.
    bool ClickFocus = false;
    // The button stands for a setting that its clicks turn down and up again: assistive
    // clients are told it is a toggle, checked while down. Its OnClick does the turning.
    bool Toggle = false;

    // The face colour when neither down nor focused. While ParentColor holds, the colour
    // follows the parent's background.
    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool value);

    bool TabStop() const;
    void SetTabStop(bool value);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    // Keys are Qt::Key codes. Space and Enter click after OnKeyDown, which may set the key
    // to 0 to stop the click.
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void pressed(QMouseEvent* event);

    QString m_caption;
    bool m_down = false;
    TColor m_color = clWindow;
    bool m_parentColor = true;
    TClickArming m_click;
};
