// StandardScheme.h: the standard colour scheme's colours that the game's windows keep whatever
// the desktop's palette.
#pragma once

#include <QColor>

namespace StandardScheme {
// A selection in a text field: white text on blue.
constexpr QRgb Selection = 0xff308cc6;
constexpr QRgb SelectedText = 0xffffffff;
} // namespace StandardScheme
