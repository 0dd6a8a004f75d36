// IconPicture.cpp: drawing the icon: gradient squares over blurred shadows.
#include "IconPicture.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QColor ShadowGrey(127, 127, 127);
constexpr double ShadowOpacity = 0.55;

// A soft shadow of `square`: its coverage blurred with a Gaussian of the given spread.
QImage shadowOf(QRect square, int size, double sigma)
{
    const int radius = int(std::ceil(3 * sigma));
    std::vector<double> kernel(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
    for (double& k : kernel)
        k /= sum;

    std::vector<double> coverage(size * size, 0.0);
    for (int y = std::max(0, square.top()); y <= std::min(size - 1, square.bottom()); ++y)
        for (int x = std::max(0, square.left()); x <= std::min(size - 1, square.right()); ++x)
            coverage[y * size + x] = 1.0;

    std::vector<double> across(size * size, 0.0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double value = 0;
            for (int i = -radius; i <= radius; ++i)
                if (x + i >= 0 && x + i < size)
                    value += kernel[i + radius] * coverage[y * size + x + i];
            across[y * size + x] = value;
        }

    QImage shadow(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double value = 0;
            for (int i = -radius; i <= radius; ++i)
                if (y + i >= 0 && y + i < size)
                    value += kernel[i + radius] * across[(y + i) * size + x];
            const int alpha = int(std::lround(255 * ShadowOpacity * value));
            shadow.setPixel(x, y, qRgba(ShadowGrey.red(), ShadowGrey.green(), ShadowGrey.blue(), alpha));
        }
    return shadow;
}

void drawSquare(QPainter& painter, QRect square, const QColor& top)
{
    // The gradient runs from the square's top edge to its bottom edge.
    QLinearGradient gradient(0, square.top(), 0, square.top() + square.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(square, gradient);
}

} // namespace

QImage DrawIcon(int size)
{
    const int side = int(std::lround(size * 0.70));
    const int offset = int(std::lround(size / 6.0));
    const int margin = int(std::lround(size * 0.03));
    const int shadowOffset = std::max(1, int(std::lround(size * 0.035)));
    const double shadowSpread = std::max(0.5, size * 0.022);

    const QRect first(margin, margin, side, side);
    const QRect second = first.translated(offset, offset);

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage(0, 0, shadowOf(first.translated(shadowOffset, shadowOffset), size, shadowSpread));
    drawSquare(painter, first, QColor(255, 0, 0));
    painter.drawImage(0, 0, shadowOf(second.translated(shadowOffset, shadowOffset), size, shadowSpread));
    drawSquare(painter, second, QColor(0, 51, 153));
    painter.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}
