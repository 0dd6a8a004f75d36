// Hyperlink.h: a label that looks like a link and opens its address when clicked.
#pragma once

#include "ClickArming.h"
#include "Events.h"

#include <QLabel>

class THyperlink : public QLabel {
    Q_OBJECT
public:
    explicit THyperlink(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& value);

    // The address handed to the system on a click; empty opens nothing. Independent of
    // the caption.
    QString URL;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TClickArming m_click;
};
