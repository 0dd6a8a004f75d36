// TextInk.h: where a text leaves ink, measured on pictures rather than assumed from metrics.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// The smallest rectangle within `area` holding every pixel that differs from `background`;
// empty when there is none.
QRect InkBounds(const QImage& image, const QRect& area, QColor background);

// The ink of `text` in `font` and `pen` on `background` when its line box has its top-left
// corner at `topLeft` (the line's top, not its baseline), drawn on its own by this machine's
// rasteriser. A control that puts the line box exactly there leaves exactly this ink, so
// comparing the two checks the place without depending on how glyphs are rasterised.
QRect TextInk(const QFont& font, const QString& text, QPoint topLeft, QColor pen, QColor background);
