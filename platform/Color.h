// Color.h: 32-bit colour values laid out 0x00BBGGRR, red in the low byte.
// Negative values name system colours, resolved through the application palette when used.
#pragma once

#include <QColor>
#include <QPalette>

#include <initializer_list>
#include <utility>

#include <cstdint>

class QWidget;

using TColor = std::int32_t;

constexpr TColor RGB(int red, int green, int blue)
{
    return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clWhite = RGB(255, 255, 255);
inline constexpr TColor clNavy = RGB(0, 0, 128);
inline constexpr TColor clMaroon = RGB(128, 0, 0);
inline constexpr TColor clBlue = RGB(0, 0, 255);

// System colours: the high byte set, the low byte numbering the colour.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowText = clSystemColor | 8;

constexpr bool IsSystemColor(TColor c) { return c < 0; }

// The plain RGB value a colour shows as now; plain colours come back unchanged.
TColor ColorToRGB(TColor c);

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// Gives `widget` the colour for each listed palette role, keeping the rest of its palette.
void SetPaletteColours(QWidget& widget, std::initializer_list<std::pair<QPalette::ColorRole, TColor>> colours);
