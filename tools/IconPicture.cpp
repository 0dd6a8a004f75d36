// IconPicture.cpp: drawing the icon: gradient squares over blurred shadows, in integers only,
// so that every processor computes the same pixels.
#include "IconPicture.h"

#include <QRect>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int ShadowGrey = 127;
constexpr int ShadowAlpha = 140; // 55 % of opaque

// The blur's weights: binomial coefficients C(2 * radius, k) scaled to about 2^16, found by
// halving sums (Pascal's triangle) in integers. They are a Gaussian's close cousin with a
// variance of radius / 2.
std::vector<std::int64_t> binomialWeights(int radius)
{
    std::vector<std::int64_t> row {std::int64_t(1) << 40};
    for (int step = 0; step < 2 * radius; ++step) {
        std::vector<std::int64_t> next(row.size() + 1, 0);
        for (std::size_t k = 0; k < next.size(); ++k) {
            const std::int64_t left = k > 0 ? row[k - 1] : 0;
            const std::int64_t right = k < row.size() ? row[k] : 0;
            next[k] = (left + right + 1) / 2;
        }
        row = std::move(next);
    }
    for (std::int64_t& weight : row)
        weight = (weight + (std::int64_t(1) << 23)) >> 24;
    return row;
}

// How strongly each pixel is shaded by `square`'s soft shadow, 0 … ShadowAlpha.
std::vector<int> shadowOf(QRect square, int size, int radius)
{
    const std::vector<std::int64_t> weights = binomialWeights(radius);
    std::int64_t total = 0;
    for (const std::int64_t weight : weights)
        total += weight;

    const auto covered = [&](int x, int y) { return square.contains(x, y) ? 1 : 0; };
    std::vector<std::int64_t> across(std::size_t(size) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int i = -radius; i <= radius; ++i)
                if (x + i >= 0 && x + i < size)
                    across[std::size_t(y) * size + x] += weights[std::size_t(i + radius)] * covered(x + i, y);

    std::vector<int> alpha(std::size_t(size) * size, 0);
    const std::int64_t full = total * total;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::int64_t value = 0;
            for (int i = -radius; i <= radius; ++i)
                if (y + i >= 0 && y + i < size)
                    value += weights[std::size_t(i + radius)] * across[std::size_t(y + i) * size + x];
            alpha[std::size_t(y) * size + x] = int((ShadowAlpha * value + full / 2) / full);
        }
    return alpha;
}

// `source` over `target`, both with straight (not premultiplied) alpha, rounded to nearest.
QRgb over(QRgb source, QRgb target)
{
    const int sa = qAlpha(source), ta = qAlpha(target);
    const int weight = ta * (255 - sa); // the target's share, times 255
    const int scaledAlpha = sa * 255 + weight;
    if (scaledAlpha == 0)
        return qRgba(0, 0, 0, 0);
    const auto mix = [&](int s, int t) { return (s * sa * 255 + t * weight + scaledAlpha / 2) / scaledAlpha; };
    return qRgba(mix(qRed(source), qRed(target)), mix(qGreen(source), qGreen(target)),
                 mix(qBlue(source), qBlue(target)), (scaledAlpha + 127) / 255);
}

void drawShadow(QImage& icon, const std::vector<int>& alpha)
{
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb shadow = qRgba(ShadowGrey, ShadowGrey, ShadowGrey, alpha[std::size_t(y) * icon.width() + x]);
            icon.setPixel(x, y, over(shadow, icon.pixel(x, y)));
        }
}

// A vertical gradient from `top` at the square's top edge to black at its bottom edge,
// each row taking the colour at its middle.
void drawSquare(QImage& icon, QRect square, QRgb top)
{
    const int side = square.height();
    for (int row = 0; row < side; ++row) {
        const int share = 2 * (side - row) - 1; // of 2 * side
        const auto fade = [&](int channel) { return (channel * share + side) / (2 * side); };
        const QRgb colour = qRgb(fade(qRed(top)), fade(qGreen(top)), fade(qBlue(top)));
        for (int x = square.left(); x <= square.right(); ++x)
            icon.setPixel(x, square.top() + row, colour);
    }
}

} // namespace

QImage DrawIcon(int size)
{
    // Rounded to the nearest pixel: 70 % of the width, a sixth, 3 % and 3.5 %.
    const int side = (size * 70 + 50) / 100;
    const int offset = (size + 3) / 6;
    const int margin = (size * 3 + 50) / 100;
    const int shadowOffset = std::max(1, (size * 35 + 500) / 1000);
    // The blur's variance, radius / 2, is about (2.2 % of the width)², at least a quarter.
    const int blurRadius = std::max(1, (size * size * 968 + 500'000) / 1'000'000);

    const QRect first(margin, margin, side, side);
    const QRect second = first.translated(offset, offset);

    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(0);
    drawShadow(icon, shadowOf(first.translated(shadowOffset, shadowOffset), size, blurRadius));
    drawSquare(icon, first, qRgb(255, 0, 0));
    drawShadow(icon, shadowOf(second.translated(shadowOffset, shadowOffset), size, blurRadius));
    drawSquare(icon, second, qRgb(0, 51, 153));
    return icon;
}
