// Color.cpp: resolving colour values, system colours through the application palette.
#include "Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {
// Resolves TColor values for drawing: plain ones pass through, while system ones go by their low
// byte to a palette role, read from the application palette at each call. ToQColor and
// SetPaletteColours resolve through ColorToRGB, so what they have handed out does not follow a
// later palette change.
QPalette::ColorRole roleOf(TColor systemColor)
{
    // clWindow, 0xFF000005, leaves 5 and so gives Base.
    switch (systemColor & 0xFF) {
    case 5: return QPalette::Base;        // window background
    case 8: return QPalette::Text;        // window text
    case 15: return QPalette::Button;     // button face
    case 18: return QPalette::ButtonText;
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    default: return QPalette::Window;
    }
}
} // namespace

TColor ColorToRGB(TColor c)
{
    if (!IsSystemColor(c))
        return c;
    return FromQColor(QGuiApplication::palette().color(QPalette::Active, roleOf(c)));
}

QColor ToQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

void SetPaletteColours(QWidget& widget, std::initializer_list<std::pair<QPalette::ColorRole, TColor>> colours)
{
    QPalette palette = widget.palette();
    for (const auto& [role, colour] : colours)
        palette.setColor(role, ToQColor(colour));
    widget.setPalette(palette);
}
