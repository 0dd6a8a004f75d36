// GradientControl.cpp: painting, properties and mouse handling of the gradient cell.
#include "GradientControl.h"

#include "RepaintOnChange.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A colour as the cell keeps it: resolved to plain RGB with the high byte cleared.
TColor normalised(TColor value)
{
    const TColor rgb = ColorToRGB(value);
    return RGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Nearest integer with halves to even (the default rounding mode), taken as a byte.
// lrint rather than nearbyint: the same result without saving the floating-point state.
int channelByte(long double value)
{
    return static_cast<int>(std::lrint(value) & 0xFF);
}

struct GradientKey {
    TColor color1;
    TColor color2;
    TGradientDirection direction;
    int width;
    int height;
    bool operator==(const GradientKey&) const = default;
};

size_t qHash(const GradientKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.color1, key.color2, static_cast<int>(key.direction), key.width,
                      key.height);
}

// The line-by-line fill, kept exactly: extended-precision accumulators rounded half to
// even, N + 1 lines of which the last falls outside and is clipped.
QImage renderGradient(const GradientKey& key)
{
    QImage image(key.width, key.height, QImage::Format_RGB32);
    long double r = GetRValue(key.color1);
    long double g = GetGValue(key.color1);
    long double b = GetBValue(key.color1);
    const bool horizontal = key.direction == gdHorizontal;
    const int n = horizontal ? key.width : key.height;
    const long double dr = (GetRValue(key.color2) - GetRValue(key.color1)) / static_cast<long double>(n);
    const long double dg = (GetGValue(key.color2) - GetGValue(key.color1)) / static_cast<long double>(n);
    const long double db = (GetBValue(key.color2) - GetBValue(key.color1)) / static_cast<long double>(n);
    for (int i = 0; i <= n; ++i) {
        const QRgb pixel = qRgb(channelByte(r), channelByte(g), channelByte(b));
        if (i < n) {
            if (horizontal) {
                for (int y = 0; y < key.height; ++y)
                    reinterpret_cast<QRgb*>(image.scanLine(y))[i] = pixel;
            } else {
                std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(i)), key.width, pixel);
            }
        }
        r += dr;
        g += dg;
        b += db;
    }
    return image;
}

// The board shows only a handful of distinct cells, so a small cache makes repainting the
// board a matter of copying pixels.
const QImage& cachedGradient(const GradientKey& key)
{
    static QHash<GradientKey, QImage> cache;
    constexpr qsizetype maxEntries = 64;
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= maxEntries)
        cache.clear();
    return *cache.insert(key, renderGradient(key));
}

} // namespace

TGradientControl::TGradientControl(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is painted, and the cell never holds the keyboard focus.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void TGradientControl::SetColor1(TColor value)
{
    // A board cell tells assistive technology what lies on it by this colour.
    if (RepaintOnChange(*this, m_color1, normalised(value)) && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TGradientControl::SetColor2(TColor value) { RepaintOnChange(*this, m_color2, normalised(value)); }
void TGradientControl::SetCaption(const QString& value) { RepaintOnChange(*this, m_caption, value); }
void TGradientControl::SetFontColor(TColor value) { RepaintOnChange(*this, m_fontColor, value); }
void TGradientControl::SetFontName(const QString& value) { RepaintOnChange(*this, m_fontName, value); }
void TGradientControl::SetFontSize(std::int32_t value) { RepaintOnChange(*this, m_fontSize, value); }
void TGradientControl::SetGradientDirection(TGradientDirection value) { RepaintOnChange(*this, m_direction, value); }
void TGradientControl::SetBorderWidth(std::int32_t value) { RepaintOnChange(*this, m_borderWidth, value); }
void TGradientControl::SetBorderColor(TColor value) { RepaintOnChange(*this, m_borderColor, value); }

void TGradientControl::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return; // nothing visible, and the step would divide by zero

    QPainter painter(this);
    painter.drawImage(0, 0, cachedGradient({m_color1, m_color2, m_direction, w, h}));

    if (m_borderWidth > 0) {
        QPen pen(ToQColor(m_borderColor), m_borderWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (m_borderWidth == 1)
            pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QPoint path[] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}};
        painter.drawPolyline(path, 5);
    }

    if (m_caption.isEmpty())
        return;
    QFont captionFont = font();
    if (!m_fontName.isEmpty())
        captionFont.setFamily(m_fontName);
    if (m_fontSize > 0)
        captionFont.setPointSize(m_fontSize);
    else if (m_fontSize < 0) // a character height in points, given as a negative size
        captionFont.setPixelSize(static_cast<int>(
            std::clamp(std::lround(-static_cast<double>(m_fontSize) * logicalDpiY() / 72.0), 1L, 0xFFFFL)));
    painter.setFont(captionFont);
    painter.setPen(ToQColor(m_fontColor));
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(captionFont, this);
    const int y = h / 2 - metrics.height() / 2;
    painter.drawText(12, y + metrics.ascent(), m_caption);
}

void TGradientControl::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_click.Press(*event);
    fireMouse(OnMouseDown, event, event->button());
}

void TGradientControl::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    fireMouse(OnMouseMove, event, Qt::NoButton);
}

void TGradientControl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_click.Release(*event, *this) && !CallHandler(OnClick, this))
        return;
    fireMouse(OnMouseUp, event, event->button());
}

void TGradientControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click is a double-click, never a second click.
    event->accept();
    m_click.DoublePress();
    if (event->button() == Qt::LeftButton && !CallHandler(OnDblClick, this))
        return;
    fireMouse(OnMouseDown, event, event->button());
}

bool TGradientControl::fireMouse(const TMouseEvent& handler, QMouseEvent* event, Qt::MouseButton button)
{
    const QPoint p = event->position().toPoint();
    return CallHandler(handler, this, button, event->modifiers(), p.x(), p.y());
}
