// Backdrop.h: the main window's dark abstract background picture.
#pragma once

#include <QImage>

inline constexpr int BackdropWidth = 1600;
inline constexpr int BackdropHeight = 1200;

// Diffuse green, orange-brown and pink-to-red light across the top fading to black at the
// right, bright enough at the top left for black text on it; translucent tilted squares in
// teal, olive and green below, a blue patch at the bottom left, and a fine grain. Always the
// same pixels.
QImage DrawBackdrop();
