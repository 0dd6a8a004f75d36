// PatternBoard.h: the search board of the gomoku search. Besides the run windows of
// TSearchBoard it keeps, move by move, each line's state for each side, so that what a move
// would make along every enabled direction (LinePatterns) is read in one look-up, and what
// it makes of all its directions together (TThreat) in four.
#pragma once

#include "LinePatterns.h"
#include "SearchBoard.h"
#include "LineTable.h"
#include "WinTest.h"

#include <algorithm>

#include <array>
#include <cstdint>

// What claiming a cell gives its side over all directions, strongest last.
enum class TThreat : std::uint8_t {
    None,
    Two,
    Three,
    OpenThree,
    DoubleThree, // two open threes: one reply cannot stop both
    Four,
    FourThree, // a four and an open three: the forced reply rarely stops the three
    OpenFour, // an open four or two fours: a win on the next move
    Five,
};

struct TCellThreat {
    TThreat threat = TThreat::None;
    int value = 0; // for ordering moves: how much the shapes of all directions are worth
};

class TPatternBoard {
public:
    TPatternBoard(const TMatrix& position, const TWinRules& rules);

    TSearchBoard& Board() { return m_board; }
    const TSearchBoard& Board() const { return m_board; }
    int Length() const { return m_windows.length; }

    void Play(int cell, int side);
    void Undo(int cell, int side);

    // `cell` must be empty.
    TLineShape Shape(int cell, int side, int direction) const
    {
        const TCellLine& line = m_cellLines[cell][direction];
        return line.line < 0 ? TLineShape::None : m_shapes[m_state[side][line.line]][line.position];
    }
    TCellThreat Threat(int cell, int side) const;
    // The cells on the enabled lines through `cell` within `reach` steps, `cell` left out.
    template <class Visit>
    void ForEachAlong(int cell, int reach, Visit visit) const
    {
        for (int direction = 0; direction < DirectionCount; ++direction) {
            const TCellLine& at = m_cellLines[cell][direction];
            if (at.line < 0)
                continue;
            const int first = Lines.lineStart[at.line];
            const int count = Lines.lineStart[at.line + 1] - first;
            for (int p = std::max(0, at.position - reach); p <= std::min(count - 1, at.position + reach); ++p)
                if (p != at.position)
                    visit(static_cast<int>(Lines.cells[first + p]));
        }
    }

private:
    struct TCellLine {
        int line = -1; // -1: no enabled line of the table through the cell in that direction
        int position = 0;
    };
    void mark(int cell, int side, int step);

    TRunWindows m_windows;
    TSearchBoard m_board;
    const TLineShapes& m_shapes;
    std::array<std::array<TCellLine, DirectionCount>, CellCount> m_cellLines{};
    std::array<std::array<int, Lines.lineStart.size() - 1>, 2> m_state{}; // [side][line]: the line's state as that side reads it
};
