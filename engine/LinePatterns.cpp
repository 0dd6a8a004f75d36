// LinePatterns.cpp: the shape tables, built from the windows of a run along one line.
#include "LinePatterns.h"

#include "Check.h"
#include "WinRules.h"

#include <bit>
#include <memory>

namespace {

constexpr unsigned AllCells = (1u << LineCells) - 1;

struct TLineWindows {
    int count = 0;
    std::array<unsigned, LineCells> masks{};
};

TLineWindows lineWindows(int length)
{
    TLineWindows windows;
    for (int first = 0; first + length <= LineCells; ++first)
        windows.masks[windows.count++] = ((1u << length) - 1) << first;
    return windows;
}

bool completes(const TLineWindows& windows, unsigned own, unsigned blocked, int length)
{
    for (int w = 0; w < windows.count; ++w)
        if ((windows.masks[w] & blocked) == 0 && std::popcount(own & windows.masks[w]) == length)
            return true;
    return false;
}

// The empty cells that would complete a window of the run.
unsigned winningCells(const TLineWindows& windows, unsigned own, unsigned blocked, int length)
{
    unsigned cells = 0;
    for (int w = 0; w < windows.count; ++w)
        if ((windows.masks[w] & blocked) == 0 && std::popcount(own & windows.masks[w]) == length - 1)
            cells |= windows.masks[w] & ~own;
    return cells;
}

bool hasOpenWindow(const TLineWindows& windows, unsigned own, unsigned blocked, int pieces)
{
    for (int w = 0; w < windows.count; ++w)
        if ((windows.masks[w] & blocked) == 0 && std::popcount(own & windows.masks[w]) >= pieces)
            return true;
    return false;
}

TLineShape shapeAfter(const TLineWindows& windows, unsigned own, unsigned blocked, int length)
{
    if (completes(windows, own, blocked, length))
        return TLineShape::Five;
    const int fours = std::popcount(winningCells(windows, own, blocked, length));
    if (fours >= 2)
        return TLineShape::OpenFour;
    if (fours == 1)
        return TLineShape::Four;
    bool three = false;
    const unsigned empty = AllCells & ~own & ~blocked;
    for (unsigned rest = empty; rest != 0; rest &= rest - 1) {
        const unsigned next = own | (rest & (~rest + 1));
        const int after = std::popcount(winningCells(windows, next, blocked, length));
        if (after >= 2)
            return TLineShape::OpenThree;
        three = three || after == 1;
    }
    if (three)
        return TLineShape::Three;
    return length >= 4 && hasOpenWindow(windows, own, blocked, length - 3) ? TLineShape::Two : TLineShape::None;
}

std::unique_ptr<TLineShapes> makeShapes(int length)
{
    auto shapes = std::make_unique<TLineShapes>();
    const TLineWindows windows = lineWindows(length);
    for (int state = 0; state < LineStates; ++state) {
        unsigned own = 0;
        unsigned blocked = 0;
        for (int cell = 0, rest = state; cell < LineCells; ++cell, rest /= 3) {
            own |= static_cast<unsigned>(rest % 3 == 1) << cell;
            blocked |= static_cast<unsigned>(rest % 3 == 2) << cell;
        }
        for (int cell = 0; cell < LineCells; ++cell) {
            const unsigned bit = 1u << cell;
            (*shapes)[state][cell] = (own | blocked) & bit ? TLineShape::None : shapeAfter(windows, own | bit, blocked, length);
        }
    }
    return shapes;
}

} // namespace

const TLineShapes& LineShapesFor(int length)
{
    Check(length >= ShortestRowLength && length <= LongestRowLength, "a run length the options offer");
    // One table a length, made on first use; a local static is made once even when two
    // searches ask at the same time, without std::call_once's thread-local state.
    switch (length) {
    case 4: {
        static const std::unique_ptr<TLineShapes> fours = makeShapes(4);
        return *fours;
    }
    case 5: {
        static const std::unique_ptr<TLineShapes> fives = makeShapes(5);
        return *fives;
    }
    default: {
        static const std::unique_ptr<TLineShapes> sixes = makeShapes(6);
        return *sixes;
    }
    }
}
