// ForcedWins.cpp: the search, in plain loops over the board's windows.
//
// Why a cell that lies in no window either side could still complete in time (a "dead" cell)
// can be left out without gravity, when the board cannot fill up within the horizon:
// - no window through it is completed in time, whoever owns it, since a side adds at most one
//   piece a move; so a move there only passes the turn;
// - an extra piece of one's own never hurts: the side follows its plan as if the piece were
//   not there, and where the plan claims that cell it claims any other (the board has room);
// - so the attacker's move on a dead cell is no better than a pass and no better than any
//   other move, and the defender's is no better for it than a pass, which is no better than
//   any other reply: if the attacker wins against the other replies, it wins against this one.
#include "ForcedWins.h"

#include "Check.h"

#include <algorithm>

namespace {

constexpr int Cells = BoardSize * BoardSize;
// Answered positions kept from one question to the next, before they are forgotten.
constexpr std::size_t KnownPositionsKept = 1 << 21;

int sideOf(std::int32_t piece) { return piece == RedPiece ? 1 : 0; }

} // namespace

std::size_t TForcedWins::TKeyHash::operator()(const TKey& key) const
{
    std::uint64_t hash = static_cast<std::uint64_t>(key.side) + 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t word : key.bits) {
        hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
        hash *= 0xBF58476D1CE4E5B9ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 31));
}

TForcedWins::TForcedWins(const TWinRules& rules, bool gravity, bool pruneDeadCells)
    : m_rules(rules), m_length(rules.rowLength), m_gravity(gravity), m_prune(pruneDeadCells)
{
    Check(m_length >= ShortestRowLength && m_length <= LongestRowLength, "a run length the options offer");
    // Each enabled direction as a step in rows and columns, from every cell where a whole
    // window fits.
    const struct {
        bool enabled;
        int rowStep;
        int columnStep;
    } directions[] = {
        {rules.horizontal, 0, 1},
        {rules.vertical, 1, 0},
        {rules.diagonalMinus, 1, 1}, // falling: down and to the right
        {rules.diagonalPlus, 1, -1}, // rising: up and to the right, walked downwards
    };
    for (const auto& direction : directions) {
        if (!direction.enabled)
            continue;
        for (int row = 0; row < BoardSize; ++row)
            for (int column = 0; column < BoardSize; ++column) {
                const int lastRow = row + direction.rowStep * (m_length - 1);
                const int lastColumn = column + direction.columnStep * (m_length - 1);
                if (lastRow < 0 || lastRow >= BoardSize || lastColumn < 0 || lastColumn >= BoardSize)
                    continue;
                std::array<int, LongestRowLength> window{};
                for (int i = 0; i < m_length; ++i)
                    window[i] = (row + direction.rowStep * i) * BoardSize + column + direction.columnStep * i;
                for (int i = 0; i < m_length; ++i)
                    m_through[window[i]].push_back(static_cast<int>(m_windows.size()));
                m_windows.push_back(window);
            }
    }
    m_count.resize(m_windows.size());
}

void TForcedWins::load(const TMatrix& position)
{
    if (m_known.size() > KnownPositionsKept)
        m_known.clear();
    m_cells = {};
    std::fill(m_count.begin(), m_count.end(), std::array<int, 2>{0, 0});
    m_empty = Cells;
    for (int cell = 0; cell < Cells; ++cell) {
        const std::int32_t code = position.cells[cell];
        if (code == Empty)
            continue;
        if (code == BluePiece || code == RedPiece) {
            play(cell, sideOf(code));
            continue;
        }
        m_cells[cell] = code; // a wall: no window through it can be completed
        --m_empty;
        for (const int w : m_through[cell]) {
            ++m_count[w][0];
            ++m_count[w][1];
        }
    }
}

void TForcedWins::play(int cell, int side)
{
    m_cells[cell] = side + 1;
    --m_empty;
    for (const int w : m_through[cell])
        ++m_count[w][side];
}

void TForcedWins::undo(int cell, int side)
{
    m_cells[cell] = Empty;
    ++m_empty;
    for (const int w : m_through[cell])
        --m_count[w][side];
}

bool TForcedWins::isLegal(int cell) const
{
    return m_cells[cell] == Empty && (!m_gravity || cell + BoardSize >= Cells || m_cells[cell + BoardSize] != Empty);
}

int TForcedWins::winningCells(int side, std::array<int, 2>& cells) const
{
    int found = 0;
    for (std::size_t w = 0; w < m_windows.size(); ++w) {
        if (m_count[w][side] != m_length - 1 || m_count[w][1 - side] != 0)
            continue;
        for (int i = 0; i < m_length; ++i) {
            const int cell = m_windows[w][i];
            if (m_cells[cell] == Empty && isLegal(cell) && (found == 0 || cells[0] != cell)) {
                cells[found++] = cell;
                if (found == 2)
                    return found;
            }
        }
    }
    return found;
}

bool TForcedWins::canComplete(int side, int moves) const
{
    for (const auto& count : m_count)
        if (count[1 - side] == 0 && m_length - count[side] <= moves)
            return true;
    return false;
}

std::vector<int> TForcedWins::candidates(int first, int firstMoves, int second, int secondMoves, int plies) const
{
    // While fewer cells are free than plies remain, the board may fill up: every move counts.
    const bool pruning = m_prune && !m_gravity && m_empty >= plies + 2;
    std::array<bool, Cells> live{};
    std::array<int, Cells> weight{}; // for trying the likeliest moves first; it changes no answer
    for (std::size_t w = 0; w < m_windows.size(); ++w) {
        const std::array<int, 2>& count = m_count[w];
        const bool firstCan = count[second] == 0 && m_length - count[first] <= firstMoves;
        const bool secondCan = count[first] == 0 && m_length - count[second] <= secondMoves;
        const int value = (count[second] == 0 ? 1 << (3 * count[first]) : 0) + (count[first] == 0 ? 1 << (3 * count[second]) : 0);
        for (int i = 0; i < m_length; ++i) {
            const int cell = m_windows[w][i];
            live[cell] = live[cell] || firstCan || secondCan;
            weight[cell] += value;
        }
    }
    std::vector<int> moves;
    for (int cell = 0; cell < Cells; ++cell)
        if (isLegal(cell) && (!pruning || live[cell]))
            moves.push_back(cell);
    std::stable_sort(moves.begin(), moves.end(), [&](int a, int b) { return weight[a] > weight[b]; });
    return moves;
}

TForcedWins::TKey TForcedWins::key(int side) const
{
    TKey key;
    key.side = side;
    for (int cell = 0; cell < Cells; ++cell) {
        if (m_cells[cell] == BluePiece)
            key.bits[static_cast<std::size_t>(cell / 64)] |= std::uint64_t{1} << (cell % 64);
        else if (m_cells[cell] == RedPiece)
            key.bits[static_cast<std::size_t>(2 + cell / 64)] |= std::uint64_t{1} << (cell % 64);
        else if (m_cells[cell] != Empty) // walls never move: marked as both colours
            key.bits[static_cast<std::size_t>(cell / 64)] |= key.bits[static_cast<std::size_t>(2 + cell / 64)] |=
                std::uint64_t{1} << (cell % 64);
    }
    return key;
}

bool TForcedWins::attack(int side, int plies)
{
    ++m_nodes;
    const int other = 1 - side;
    std::array<int, 2> cells{};
    if (winningCells(side, cells) > 0)
        return true;
    if (plies < 3)
        return false;
    const int threats = winningCells(other, cells);
    const int moves = (plies + 1) / 2; // the attacker's, this one included
    if (threats >= 2 || !canComplete(side, moves))
        return false;

    const TKey position = key(side);
    TKnown& known = m_known[position];
    if (known.winsWithin <= plies)
        return true;
    if (known.failsWithin >= plies)
        return false;

    // Facing one winning cell the attacker must take it.
    const std::vector<int> tries = threats == 1 ? std::vector<int>{cells[0]} : candidates(side, moves, other, moves - 1, plies);
    bool won = false;
    for (const int cell : tries) {
        play(cell, side);
        won = defend(side, plies - 1);
        undo(cell, side);
        if (won)
            break;
    }
    TKnown& stored = m_known[position]; // the map may have grown meanwhile
    if (won)
        stored.winsWithin = std::min(stored.winsWithin, plies);
    else
        stored.failsWithin = std::max(stored.failsWithin, plies);
    return won;
}

bool TForcedWins::defend(int attacker, int plies)
{
    ++m_nodes;
    const int defender = 1 - attacker;
    std::array<int, 2> cells{};
    if (winningCells(defender, cells) > 0)
        return false; // it wins first
    const int threats = winningCells(attacker, cells);
    if (threats >= 2)
        return true;
    const int moves = plies / 2; // the attacker's after this reply, and the defender's with it
    if (!canComplete(attacker, moves))
        return false;
    const std::vector<int> replies = threats == 1 ? std::vector<int>{cells[0]} : candidates(attacker, moves, defender, moves, plies);
    if (replies.empty())
        return false; // the board is full: a draw
    for (const int cell : replies) {
        play(cell, defender);
        const bool won = attack(attacker, plies - 1);
        undo(cell, defender);
        if (!won)
            return false;
    }
    return true;
}

bool TForcedWins::Wins(const TMatrix& position, std::int32_t mover, int plies)
{
    load(position);
    return attack(sideOf(mover), plies % 2 == 0 ? plies - 1 : plies);
}

bool TForcedWins::WinsAfter(const TMatrix& position, std::int32_t mover, int row, int column, int plies)
{
    load(position);
    const int side = sideOf(mover);
    const int cell = static_cast<int>(TMatrix::index(row, column));
    Check(isLegal(cell), "a move the rules accept");
    play(cell, side);
    for (const int w : m_through[cell])
        if (m_count[w][side] == m_length && m_count[w][1 - side] == 0)
            return true;
    const int rest = plies % 2 == 0 ? plies - 2 : plies - 1; // the defender's plies, its move the first
    return rest >= 2 && defend(side, rest);
}
