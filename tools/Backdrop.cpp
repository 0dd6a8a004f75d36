// Backdrop.cpp: glows, panes and grain painted from fixed numbers and a seeded generator, in
// integers only, so that every processor computes the same pixels.
#include "Backdrop.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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
    // Evenly spread over low … high, both included.
    int between(int low, int high)
    {
        return low + int((std::uint64_t(next()) * std::uint64_t(high - low + 1)) >> 32);
    }

private:
    std::uint64_t state;
};

struct Colour {
    int red, green, blue;
};

// Smoothstep of s / 65536, from 0 at 0 to 65536 at 65536 and beyond, level at both ends.
int smoothStep(std::int64_t s)
{
    s = std::clamp<std::int64_t>(s, 0, 65536);
    const std::int64_t square = s * s >> 16, cube = square * s >> 16;
    return int(3 * square - 2 * cube);
}

// An ellipse's soft falloff: 65536 at its centre, 0 at its rim and beyond, (1 - t)² between,
// where t is the squared distance measured in radii. Smooth at the rim, with no square root.
struct Ellipse {
    int x, y, radiusX, radiusY;

    int weightAt(int px, int py) const
    {
        const std::int64_t dx = px - x, dy = py - y;
        const std::int64_t t = dx * dx * 65536 / (std::int64_t(radiusX) * radiusX)
                             + dy * dy * 65536 / (std::int64_t(radiusY) * radiusY);
        if (t >= 65536)
            return 0;
        return int((65536 - t) * (65536 - t) >> 16);
    }
};

// One point of a colour that changes smoothly along the width of the picture.
struct Stop {
    int x;
    Colour colour;
};

// The picture while it is painted: each channel in 1/256 of a level.
class Canvas {
public:
    Canvas() : levels(std::size_t(BackdropWidth) * BackdropHeight * 3, 0) {}

    int* at(int x, int y) { return &levels[(std::size_t(y) * BackdropWidth + x) * 3]; }

    // Light added to what is already there.
    void glow(const Ellipse& shape, Colour core)
    {
        for (int y = 0; y < BackdropHeight; ++y)
            for (int x = 0; x < BackdropWidth; ++x) {
                const int weight = shape.weightAt(x, y);
                int* pixel = at(x, y);
                pixel[0] += core.red * weight / 256;
                pixel[1] += core.green * weight / 256;
                pixel[2] += core.blue * weight / 256;
            }
    }

    // Light falling from above the top edge: each column takes its colour from the stops,
    // full down to `full` and fading smoothly to nothing at `gone`.
    template <std::size_t N>
    void lightFromAbove(const Stop (&stops)[N], int full, int gone)
    {
        for (int x = 0; x < BackdropWidth; ++x) {
            std::size_t right = 1;
            while (right + 1 < N && stops[right].x < x)
                ++right;
            const Stop& a = stops[right - 1];
            const Stop& b = stops[right];
            const std::int64_t mix = smoothStep(std::int64_t(x - a.x) * 65536 / (b.x - a.x));
            const auto between = [mix](int from, int to) { return int(from * 256 + (to - from) * 256 * mix / 65536); };
            const int column[] = {between(a.colour.red, b.colour.red), between(a.colour.green, b.colour.green),
                                  between(a.colour.blue, b.colour.blue)};
            for (int y = 0; y < gone; ++y) {
                const std::int64_t weight = 65536 - smoothStep(std::int64_t(y - full) * 65536 / (gone - full));
                int* pixel = at(x, y);
                for (int c = 0; c < 3; ++c)
                    pixel[c] += int(column[c] * weight / 65536);
            }
        }
    }

    // Every pixel keeps keep(x, y) / 65536 of its light.
    template <typename Keep>
    void darken(Keep keep)
    {
        for (int y = 0; y < BackdropHeight; ++y)
            for (int x = 0; x < BackdropWidth; ++x) {
                const std::int64_t share = keep(x, y);
                int* pixel = at(x, y);
                for (int c = 0; c < 3; ++c)
                    pixel[c] = int(pixel[c] * share / 65536);
            }
    }

    // `colour` laid over the pixel with an opacity of alpha / 255 times coverage / 16.
    void blend(int x, int y, Colour colour, int alpha, int coverage)
    {
        int* pixel = at(x, y);
        const int source[] = {colour.red * 256, colour.green * 256, colour.blue * 256};
        for (int c = 0; c < 3; ++c)
            pixel[c] += int(std::int64_t(source[c] - pixel[c]) * alpha * coverage / (255 * 16));
    }

private:
    std::vector<int> levels;
};

// Tilts whose sine and cosine are rational: Pythagorean triples (a, b, c) with a² + b² = c²,
// from about 9 to 44 degrees.
constexpr std::array<std::array<int, 3>, 10> Tilts {{
    {84, 13, 85}, {60, 11, 61}, {40, 9, 41}, {63, 16, 65}, {35, 12, 37},
    {12, 5, 13}, {80, 39, 89}, {56, 33, 65}, {4, 3, 5}, {21, 20, 29},
}};

// A translucent square of side `side` centred at (x, y), turned by the tilt, with a lighter
// two-pixel edge. Each pixel is sampled 4 × 4 times, so the edges are smooth.
struct Pane {
    int x, y, side;
    std::array<int, 3> tilt;
    bool turnedLeft;
    Colour colour;
    int alpha;

    void paint(Canvas& canvas) const
    {
        const int cosine = tilt[0], sine = turnedLeft ? -tilt[1] : tilt[1], scale = tilt[2];
        // In eighths of a pixel, times `scale`: the edge runs from one pixel inside to one outside.
        const std::int64_t outer = std::int64_t(4 * side + 8) * scale;
        const std::int64_t inner = std::int64_t(4 * side - 8) * scale;
        const auto within = [](std::int64_t u, std::int64_t v, std::int64_t half) {
            return u <= half && u >= -half && v <= half && v >= -half;
        };
        const Colour edge {std::min(255, colour.red * 7 / 5), std::min(255, colour.green * 7 / 5),
                           std::min(255, colour.blue * 7 / 5)};
        const int edgeAlpha = std::min(255, 2 * alpha);

        const int reach = side * 3 / 4 + 2; // beyond half the diagonal
        for (int py = std::max(0, y - reach); py < std::min(BackdropHeight, y + reach); ++py)
            for (int px = std::max(0, x - reach); px < std::min(BackdropWidth, x + reach); ++px) {
                int filled = 0, edged = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        const std::int64_t dx = 8 * (px - x) + 2 * sx + 1, dy = 8 * (py - y) + 2 * sy + 1;
                        const std::int64_t u = dx * cosine + dy * sine, v = dy * cosine - dx * sine;
                        if (within(u, v, inner))
                            ++filled;
                        else if (within(u, v, outer))
                            ++edged;
                    }
                if (filled > 0)
                    canvas.blend(px, py, colour, alpha, filled);
                if (edged > 0)
                    canvas.blend(px, py, edge, edgeAlpha, edged);
            }
    }
};

// 65536 left of `from`, falling evenly to 65536 - `strength` at the right edge.
auto rightwardShade(int from, int strength)
{
    return [from, strength](int x, int) {
        if (x <= from)
            return 65536;
        return 65536 - strength * (x - from) / (BackdropWidth - 1 - from);
    };
}

} // namespace

QImage DrawBackdrop()
{
    Canvas canvas;

    // Light from above, bright enough along the top for the player's name in black: green at
    // the upper left, orange-brown at the top centre, pink to red right of the centre.
    const Stop topLight[] = {{0, {80, 142, 86}},    {300, {86, 148, 80}},  {560, {130, 130, 62}},
                             {800, {176, 114, 54}}, {1000, {164, 92, 74}},  {1160, {106, 36, 62}},
                             {1380, {36, 8, 14}},   {1600, {0, 0, 0}}};
    canvas.lightFromAbove(topLight, 90, 330);
    // Dimmer glows below it.
    canvas.glow({240, 280, 700, 520}, {26, 62, 32});
    canvas.glow({790, 220, 600, 460}, {64, 36, 14});
    canvas.glow({1080, 390, 560, 480}, {110, 34, 66});
    canvas.glow({1100, 400, 700, 560}, {70, 14, 22});

    // Towards the right edge and the top right corner the light dies away.
    canvas.darken(rightwardShade(1120, 65536));
    const Ellipse corner {1600, -100, 700, 620};
    canvas.darken([&corner](int x, int y) { return 65536 - corner.weightAt(x, y); });

    const Colour paneColours[] = {{58, 118, 116}, {116, 114, 56}, {60, 112, 66}}; // teal, olive, green
    Sequence random(0x5045'4C56'4152ULL); // "PELVAR"
    for (int i = 0; i < 22; ++i) {
        Pane pane {};
        pane.colour = paneColours[i % 3];
        pane.alpha = random.between(34, 72);
        pane.x = random.between(-80, 1380);
        pane.y = random.between(640, 1240);
        pane.side = random.between(160, 440);
        pane.tilt = Tilts[std::size_t(random.between(0, int(Tilts.size()) - 1))];
        pane.turnedLeft = random.next() & 1;
        pane.paint(canvas);
    }

    canvas.glow({150, 1120, 360, 360}, {30, 58, 150});

    // Shade the panes, too, towards the right edge.
    canvas.darken(rightwardShade(1250, 200 * 256));

    // A fine grain keeps the dark gradients from banding.
    QImage out(BackdropWidth, BackdropHeight, QImage::Format_RGB32);
    for (int y = 0; y < BackdropHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < BackdropWidth; ++x) {
            const int grain = int(random.next() % 7) - 3;
            const int* pixel = canvas.at(x, y);
            const auto level = [grain](int value) { return std::clamp((value + 128) / 256 + grain, 0, 255); };
            line[x] = qRgb(level(pixel[0]), level(pixel[1]), level(pixel[2]));
        }
    }
    return out;
}
