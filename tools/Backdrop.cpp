// Backdrop.cpp: glows, panes and grain painted from fixed numbers and a seeded generator.
#include "Backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstdint>

namespace {

// A small generator of our own: its sequence, unlike the standard distributions', is the
// same with every compiler and library.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state(seed) {}
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return std::uint32_t(state >> 32);
    }
    double uniform(double low, double high) { return low + (high - low) * (next() / 4294967296.0); }

private:
    std::uint64_t state;
};

// Light added to what is already there.
void glow(QPainter& painter, QPointF centre, double radius, const QColor& core, const QColor& rim)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0.0, core);
    gradient.setColorAt(0.45, rim);
    gradient.setColorAt(1.0, QColor(rim.red(), rim.green(), rim.blue(), 0));
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.fillRect(QRect(0, 0, BackdropWidth, BackdropHeight), gradient);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void darken(QPainter& painter, const QGradient& gradient)
{
    painter.fillRect(QRect(0, 0, BackdropWidth, BackdropHeight), gradient);
}

void pane(QPainter& painter, QPointF centre, double side, double angle, QColor colour)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    const QRectF square(-side / 2, -side / 2, side, side);
    QColor edge = colour.lighter(140);
    edge.setAlpha(std::min(255, colour.alpha() * 2));
    painter.setPen(QPen(edge, 2));
    painter.setBrush(colour);
    painter.drawRect(square);
    painter.restore();
}

} // namespace

QImage DrawBackdrop()
{
    QImage picture(BackdropWidth, BackdropHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    glow(painter, {240, 170}, 820, QColor(42, 88, 50, 255), QColor(24, 58, 30, 140));
    glow(painter, {790, 80}, 640, QColor(118, 68, 28, 255), QColor(80, 42, 18, 150));
    glow(painter, {1080, 390}, 560, QColor(150, 52, 94, 255), QColor(112, 18, 28, 170));

    // Towards the right edge and the top right corner the light dies away.
    QLinearGradient right(1120, 0, 1600, 0);
    right.setColorAt(0, QColor(0, 0, 0, 0));
    right.setColorAt(1, QColor(0, 0, 0, 255));
    darken(painter, right);
    QRadialGradient corner(QPointF(1600, 0), 760);
    corner.setColorAt(0, QColor(0, 0, 0, 255));
    corner.setColorAt(0.5, QColor(0, 0, 0, 190));
    corner.setColorAt(1, QColor(0, 0, 0, 0));
    darken(painter, corner);

    const QColor teal(58, 118, 116), olive(116, 114, 56), green(60, 112, 66);
    const QColor colours[] = {teal, olive, green};
    Sequence random(0x5045'4C56'4152ULL); // "PELVAR"
    for (int i = 0; i < 22; ++i) {
        QColor colour = colours[i % 3];
        colour.setAlpha(int(random.uniform(34, 72)));
        const QPointF centre(random.uniform(-80, 1380), random.uniform(640, 1240));
        pane(painter, centre, random.uniform(160, 440), random.uniform(-40, 40), colour);
    }

    glow(painter, {150, 1120}, 360, QColor(30, 58, 150, 255), QColor(16, 32, 104, 150));

    // Shade the panes, too, towards the right edge.
    QLinearGradient lowRight(1250, 0, 1600, 0);
    lowRight.setColorAt(0, QColor(0, 0, 0, 0));
    lowRight.setColorAt(1, QColor(0, 0, 0, 200));
    darken(painter, lowRight);
    painter.end();

    // A fine grain keeps the dark gradients from banding.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < BackdropHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < BackdropWidth; ++x) {
            const int grain = int(random.next() % 7) - 3;
            const auto add = [grain](int channel) { return std::clamp(channel + grain, 0, 255); };
            line[x] = qRgb(add(qRed(line[x])), add(qGreen(line[x])), add(qBlue(line[x])));
        }
    }
    return out;
}
