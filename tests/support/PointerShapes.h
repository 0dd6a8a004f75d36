// PointerShapes.h: the two game pointers as they must look, pixel by pixel, built from their
// description: a white-framed black dot, and for the board pointer two nested sets of
// white corner brackets. Rectangles are inclusive, x (column) then y (row).
#pragma once

#include <array>
#include <initializer_list>

enum class Ink { Transparent, White, Black };

struct PointerShape {
    std::array<std::array<Ink, 32>, 32> ink {}; // [y][x], all transparent to begin with
    Ink at(int x, int y) const { return ink[y][x]; }
};

struct InkRect {
    int left, top, right, bottom;
};

inline void Paint(PointerShape& shape, std::initializer_list<InkRect> rects, Ink ink)
{
    for (const InkRect& r : rects)
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                shape.ink[y][x] = ink;
}

// The dot: the square (14, 14)–(17, 17), its border white, its centre (15, 15)–(16, 16) black.
inline void PaintDot(PointerShape& shape)
{
    Paint(shape, {{14, 14, 17, 17}}, Ink::White);
    Paint(shape, {{15, 15, 16, 16}}, Ink::Black);
}

inline PointerShape WindowPointerShape()
{
    PointerShape shape;
    PaintDot(shape);
    return shape;
}

inline PointerShape BoardPointerShape()
{
    PointerShape shape;
    // Outer brackets on the square (6, 6)–(25, 25): arms 6 long, 2 thick.
    Paint(shape,
          {
              {6, 6, 11, 7},    {6, 6, 7, 11},    // top left
              {20, 6, 25, 7},   {24, 6, 25, 11},  // top right
              {6, 24, 11, 25},  {6, 20, 7, 25},   // bottom left
              {20, 24, 25, 25}, {24, 20, 25, 25}, // bottom right
          },
          Ink::White);
    // Inner brackets on the square (9, 9)–(22, 22): arms 5 long, 2 thick.
    Paint(shape,
          {
              {9, 9, 13, 10},   {9, 9, 10, 13},   // top left
              {18, 9, 22, 10},  {21, 9, 22, 13},  // top right
              {9, 21, 13, 22},  {9, 18, 10, 22},  // bottom left
              {18, 21, 22, 22}, {21, 18, 22, 22}, // bottom right
          },
          Ink::White);
    PaintDot(shape);
    return shape;
}
