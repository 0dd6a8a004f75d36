// SearchBoard.cpp: incremental bookkeeping for the search.
#include "SearchBoard.h"

#include "Zobrist.h"

#include <algorithm>

namespace {
// A window's worth grows sixfold with each piece: one more piece in a line outweighs
// several scattered ones, and a window one short of a run outweighs nearly everything.
constexpr int PieceValueBase = 6;
} // namespace

TSearchBoard::TSearchBoard(const TMatrix& position, const TRunWindows& windows, bool gravity)
    : m_windows(windows), m_gravity(gravity), m_count(windows.cells.size())
{
    Check(windows.cells.size() <= TWindowSet::Capacity, "a window set holds every window");
    std::array<int, LongestRowLength + 1> pieceValue{}; // a window of one colour, by its pieces
    for (int pieces = 1, value = 1; pieces <= windows.length; ++pieces, value *= PieceValueBase)
        pieceValue[pieces] = value;
    pieceValue[windows.length] = WinScore / 1000; // a completed window: only ever seen by Gain
    for (int own = 0; own <= windows.length; ++own)
        for (int other = 0; other <= windows.length; ++other) {
            m_windowValue[own][other] = other == 0 ? pieceValue[own] : own == 0 ? -pieceValue[other] : 0;
            if (own < windows.length)
                m_gain[own][other] = other == 0 ? pieceValue[own + 1] - pieceValue[own] : own == 0 ? pieceValue[other] : 0;
        }
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::int32_t code = position.cells[cell];
        if (code == Empty) {
            ++m_emptyCells;
        } else if (code == BluePiece || code == RedPiece) {
            Play(cell, code - 1);
            ++m_emptyCells; // Play counted the piece as a move
        } else { // a wall: both sides are blocked wherever it lies
            m_cells[cell] = code;
            for (int i = 0; i < windows.throughCount[cell]; ++i) {
                const int w = windows.through[cell][i];
                m_value -= windowValue(w);
                ++m_count[w][0];
                ++m_count[w][1];
                m_value += windowValue(w);
            }
        }
    }
    m_pendingBonus = 2 * pieceValue[windows.length - 1];
    // Values and window sets are rebuilt from the finished counts, as walls may have ended some.
    m_threats = {};
    m_twoShort = {};
    m_value = 0;
    for (int w = 0; w < static_cast<int>(m_count.size()); ++w) {
        m_value += windowValue(w);
        if (const int threat = shortSide(m_count[w], 1); threat >= 0) {
            m_threats[threat].Toggle(w);
            m_value += pendingValue(threat, emptyCell(w, -1));
        }
        if (const int twoShort = shortSide(m_count[w], 2); twoShort >= 0)
            m_twoShort[twoShort].Toggle(w);
    }
}

int TSearchBoard::emptyCell(int window, int other) const
{
    for (int i = 0; i < m_windows.length; ++i) {
        const int cell = m_windows.cells[window][i];
        if (cell != other && m_cells[cell] == Empty)
            return cell;
    }
    return other;
}

int TSearchBoard::pendingValue(int side, int emptyCell) const
{
    if (!m_gravity)
        return 0;
    // Rows are counted from the top here: with nine rows, odd from the top is odd from the bottom.
    const bool blueRow = (emptyCell / BoardSize) % 2 == 0;
    if (blueRow != (side == 0))
        return 0;
    return side == 0 ? m_pendingBonus : -m_pendingBonus;
}

void TSearchBoard::place(int cell, int side, int step)
{
    const bool adding = step > 0;
    m_cells[cell] = adding ? side + 1 : Empty;
    for (int i = 0; i < m_windows.throughCount[cell]; ++i) {
        const int w = m_windows.through[cell][i];
        std::array<std::uint8_t, 2>& count = m_count[w];
        const int threatBefore = shortSide(count, 1);
        const int twoShortBefore = shortSide(count, 2);
        m_value -= windowValue(w);
        count[side] = static_cast<std::uint8_t>(count[side] + step);
        m_value += windowValue(w);
        const int threatAfter = shortSide(count, 1);
        const int twoShortAfter = shortSide(count, 2);
        // A window one short changes whenever a piece enters or leaves it: its one empty cell
        // is `cell` before a piece is added and after one is taken away.
        if (threatBefore >= 0) {
            m_threats[threatBefore].Toggle(w);
            m_value -= pendingValue(threatBefore, adding ? cell : emptyCell(w, cell));
        }
        if (threatAfter >= 0) {
            m_threats[threatAfter].Toggle(w);
            m_value += pendingValue(threatAfter, adding ? emptyCell(w, cell) : cell);
        }
        if (twoShortBefore != twoShortAfter) {
            if (twoShortBefore >= 0)
                m_twoShort[twoShortBefore].Toggle(w);
            if (twoShortAfter >= 0)
                m_twoShort[twoShortAfter].Toggle(w);
        }
    }
    const int row = cell / BoardSize;
    const int column = cell % BoardSize;
    for (int r = std::max(0, row - 2); r <= std::min(BoardSize - 1, row + 2); ++r)
        for (int c = std::max(0, column - 2); c <= std::min(BoardSize - 1, column + 2); ++c)
            m_nearPieces[r * BoardSize + c] = static_cast<std::uint8_t>(m_nearPieces[r * BoardSize + c] + step);
    m_hash ^= ZobristKeys.piece[cell][side];
    m_emptyCells -= step;
}

void TSearchBoard::Play(int cell, int side) { place(cell, side, 1); }

void TSearchBoard::Undo(int cell, int side) { place(cell, side, -1); }

int TSearchBoard::WinningCells(int side, std::array<int, 2>& cells) const
{
    int found = 0;
    m_threats[side].ForEachWhile([&](int w) {
        const int cell = emptyCell(w, -1);
        if (IsLegal(cell) && (found == 0 || cells[0] != cell))
            cells[found++] = cell;
        return found < 2;
    });
    return found;
}

bool TSearchBoard::CompletesWindow(int cell, int side) const
{
    for (int i = 0; i < m_windows.throughCount[cell]; ++i)
        if (isThreat(m_windows.through[cell][i], side))
            return true;
    return false;
}

TCellSet TSearchBoard::CellsReaching(int side, int pieces) const
{
    TCellSet cells;
    const auto addEmpty = [&](int w) {
        for (int i = 0; i < m_windows.length; ++i)
            if (IsLegal(m_windows.cells[w][i]))
                cells.Add(m_windows.cells[w][i]);
        return true;
    };
    if (pieces == m_windows.length - 1) { // the windows two short are kept at hand
        m_twoShort[side].ForEachWhile(addEmpty);
        return cells;
    }
    for (int w = 0; w < static_cast<int>(m_count.size()); ++w)
        if (m_count[w][1 - side] == 0 && m_count[w][side] + 1 >= pieces && m_count[w][side] < m_windows.length)
            addEmpty(w);
    return cells;
}

TCellSet TSearchBoard::CellsBeneathWins(int side) const
{
    TCellSet cells;
    if (m_gravity)
        m_threats[side].ForEachWhile([&](int w) {
            const int below = emptyCell(w, -1) + BoardSize;
            if (below < CellCount && IsLegal(below))
                cells.Add(below);
            return true;
        });
    return cells;
}

int TSearchBoard::Gain(int cell, int side) const
{
    int gain = 0;
    for (int i = 0; i < m_windows.throughCount[cell]; ++i) {
        const auto& count = m_count[m_windows.through[cell][i]];
        gain += m_gain[count[side]][count[1 - side]];
    }
    return gain;
}
