// PatternBoard.cpp: line states kept with each move, and the shapes read from them.
#include "PatternBoard.h"

namespace {

// What one direction's shape is worth to the move that makes it.
constexpr std::array<int, 7> ShapeValue = {0, 6, 30, 160, 220, 4000, 100000};

} // namespace

// Fills both sides' line states in order: the digits past each line's end, the cell-to-line map,
// then the pieces and walls. A line's map entries must exist before a piece on it is marked, since
// mark finds its lines through them. m_board keeps a reference to m_windows, so m_windows has to
// be declared, and thus built, first.
TPatternBoard::TPatternBoard(const TMatrix& position, const TWinRules& rules)
    : m_windows(MakeRunWindows(rules)), m_board(position, m_windows, false), m_shapes(LineShapesFor(rules.rowLength))
{
    for (int direction = Rows; direction < DirectionCount; ++direction) {
        if (!DirectionEnabled(rules, static_cast<LineDirection>(direction)))
            continue;
        for (int line = Lines.directionStart[direction]; line < Lines.directionStart[direction + 1]; ++line) {
            const int first = Lines.lineStart[line];
            const int count = Lines.lineStart[line + 1] - first;
            int beyond = 0; // the cells past the line's end are blocked for both sides
            // Every state spans LineCells base-three digits, so one shape table serves short lines
            // too. On a line of five cells, the digits from position 5 up are set to 2 and never
            // change.
            for (int p = count; p < LineCells; ++p)
                beyond += 2 * PowersOfThree[p];
            m_state[0][line] = beyond;
            m_state[1][line] = beyond;
            for (int p = 0; p < count; ++p)
                m_cellLines[Lines.cells[first + p]][direction] = {line, p};
        }
    }
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::int32_t code = position.cells[cell];
        // m_board took in these pieces in its own constructor, so only the line states are filled
        // here; Play would count them twice.
        if (code == BluePiece || code == RedPiece) {
            mark(cell, code - 1, 1);
        } else if (code != Empty) { // a wall blocks both sides
            for (const TCellLine& at : m_cellLines[cell])
                if (at.line >= 0) {
                    m_state[0][at.line] += 2 * PowersOfThree[at.position];
                    m_state[1][at.line] += 2 * PowersOfThree[at.position];
                }
        }
    }
}

// A digit is 0 for an empty cell, 1 for the reading side's own piece and 2 for a blocked cell. At
// position 2, whose power is 9, a piece adds 9 to its owner's state and 18 to the opponent's; a
// step of -1 takes the same amounts away.
void TPatternBoard::mark(int cell, int side, int step)
{
    for (const TCellLine& at : m_cellLines[cell])
        if (at.line >= 0) {
            m_state[side][at.line] += step * PowersOfThree[at.position];
            m_state[1 - side][at.line] += 2 * step * PowersOfThree[at.position];
        }
}

void TPatternBoard::Play(int cell, int side)
{
    m_board.Play(cell, side);
    mark(cell, side, 1);
}

// Needs the cell and side of the matching Play: with the other side, 2 would be subtracted where 1
// was added.
void TPatternBoard::Undo(int cell, int side)
{
    m_board.Undo(cell, side);
    mark(cell, side, -1);
}

TCellThreat TPatternBoard::Threat(int cell, int side) const
{
    std::array<int, 7> shapes{};
    int value = 0;
    for (int direction = 0; direction < DirectionCount; ++direction) {
        const auto shape = static_cast<int>(Shape(cell, side, direction));
        ++shapes[static_cast<std::size_t>(shape)];
        value += ShapeValue[static_cast<std::size_t>(shape)];
    }
    const auto count = [&](TLineShape shape) { return shapes[static_cast<std::size_t>(shape)]; };
    const int fours = count(TLineShape::Four);
    const int openThrees = count(TLineShape::OpenThree);
    TThreat threat = TThreat::None;
    // The first match decides, so stronger threats come first: one four with two open threes
    // yields FourThree, not DoubleThree.
    if (count(TLineShape::Five) > 0)
        threat = TThreat::Five;
    else if (count(TLineShape::OpenFour) > 0 || fours >= 2)
        threat = TThreat::OpenFour;
    else if (fours == 1 && openThrees > 0)
        threat = TThreat::FourThree;
    else if (fours == 1)
        threat = TThreat::Four;
    else if (openThrees >= 2)
        threat = TThreat::DoubleThree;
    else if (openThrees == 1)
        threat = TThreat::OpenThree;
    else if (count(TLineShape::Three) > 0)
        threat = TThreat::Three;
    else if (count(TLineShape::Two) > 0)
        threat = TThreat::Two;
    // Indexed by TThreat, so its order must follow the enum. Two fours get 20000 on top of their
    // two shape values.
    constexpr std::array<int, 9> ThreatBonus = {0, 0, 0, 0, 1500, 0, 2500, 20000, 0};
    return {threat, value + ThreatBonus[static_cast<std::size_t>(threat)]};
}
