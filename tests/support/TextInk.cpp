// TextInk.cpp: ink bounds of pictures, and of a text drawn alone as the reference.
#include "TextInk.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

QRect InkBounds(const QImage& image, const QRect& area, QColor background)
{
    const QRgb paper = background.rgb();
    QRect bounds;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (image.pixel(x, y) != paper)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QRect TextInk(const QFont& font, const QString& text, QPoint topLeft, QColor pen, QColor background)
{
    const QFontMetrics metrics(font);
    const int margin = metrics.height(); // room for glyphs that reach outside the line box
    QImage sheet(metrics.horizontalAdvance(text) + 2 * margin, 3 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    // Point sizes turn into the same pixel sizes as on the screen the controls are on.
    const int dotsPerMeter = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 0.0254);
    sheet.setDotsPerMeterX(dotsPerMeter);
    sheet.setDotsPerMeterY(dotsPerMeter);
    sheet.fill(background);
    {
        QPainter painter(&sheet);
        painter.setFont(font);
        painter.setPen(pen);
        painter.drawText(margin, margin + metrics.ascent(), text);
    }
    return InkBounds(sheet, sheet.rect(), background).translated(topLeft - QPoint(margin, margin));
}
