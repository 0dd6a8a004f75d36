// SingleLineLabel.h: a transparent label that shows its text verbatim on one line.
#pragma once

#include <QLabel>

// Names come from the players and may hold anything: markup, ampersands, pasted line
// breaks. The text is kept exactly as given, never interpreted, and drawn on a single
// line (line breaks and tabs show as spaces), clipped by the label's right edge.
class TSingleLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit TSingleLineLabel(QWidget* parent = nullptr);

    // The size the text needs on one line, so adjustSize() fits the label to it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
