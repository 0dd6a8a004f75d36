// DottedOutline.h: a one-pixel outline drawn every other pixel, as focus marks are.
#pragma once

class QColor;
class QPainter;
class QRect;

// Fills every other pixel of the rectangle's outline with `colour`, in a fixed checkerboard
// ((x + y) even), so that the dots line up across neighbouring outlines. No pixel is drawn
// twice, so an inverting composition mode inverts each dot once.
void DrawDottedOutline(QPainter& painter, const QRect& r, const QColor& colour);
