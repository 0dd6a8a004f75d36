// BoardLook.h: how each entry of the board shows: the cell's colour and the word a screen
// reader says for it.
#pragma once

#include "Color.h"
#include "Matrix.h"

#include <cstdint>

struct PieceLook {
    std::int32_t code;
    TColor colour; // the cell's Color1; the gradient runs from it down to black
    const char* word; // UTF-8
};

inline constexpr PieceLook PieceLooks[] = {
    {Empty, clBlack, "tom"},
    {BluePiece, clNavy, "blå"},
    {RedPiece, clMaroon, "röd"},
};

// The look of a code; nothing for a code the board does not draw (a loaded unknown code).
constexpr const PieceLook* LookOfCode(std::int32_t code)
{
    for (const PieceLook& look : PieceLooks) {
        if (look.code == code)
            return &look;
    }
    return nullptr;
}

// What a cell of this colour shows; an empty cell for any colour not in the table.
constexpr const PieceLook& LookOfColour(TColor colour)
{
    for (const PieceLook& look : PieceLooks) {
        if (look.colour == colour)
            return look;
    }
    return PieceLooks[0];
}

// The colour of an empty cell, and so of a cell that is free to claim.
inline constexpr TColor EmptyCellColour = PieceLooks[0].colour;
