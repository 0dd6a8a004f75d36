// SingleLineLabel.cpp: plain text, one line, no mnemonics.
#include "SingleLineLabel.h"

#include <QPainter>

TSingleLineLabel::TSingleLineLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize TSingleLineLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // Measured with the same single-line flag paintEvent draws with, so a line break counts as a
    // space in both and the width matches.
    return fontMetrics().size(Qt::TextSingleLine, text()).grownBy(margins);
}

QSize TSingleLineLabel::minimumSizeHint() const
{
    return sizeHint();
}

void TSingleLineLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    // Without Qt::TextShowMnemonic among the flags, an ampersand is drawn as itself.
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}
