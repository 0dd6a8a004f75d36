// MoveHistory.h: the moves made since a game's starting position, to take back and play again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct TMove {
    int row = 0;
    int column = 0;
    std::int32_t piece = 0;
    friend bool operator==(const TMove&, const TMove&) = default;
};

class TMoveHistory {
public:
    // A new starting position, a new game's or a scenario's: it cannot be taken back.
    void Clear()
    {
        m_moves.clear();
        m_made = 0;
    }

    // A move just made. Made again as it was taken back, it keeps the moves after it to play
    // again; any other move ends them.
    void Record(const TMove& move)
    {
        if (CanPlayAgain() && m_moves[m_made] == move) {
            ++m_made;
            return;
        }
        m_moves.resize(m_made);
        m_moves.push_back(move);
        ++m_made;
    }

    bool CanTakeBack() const { return m_made > 0; }
    bool CanPlayAgain() const { return m_made < m_moves.size(); }

    // The last move made, which the history then stands before. Only when CanTakeBack().
    TMove TakeBack() { return m_moves[--m_made]; }
    // The move taken back last, to be made again and recorded. Only when CanPlayAgain().
    TMove NextToPlayAgain() const { return m_moves[m_made]; }

private:
    std::vector<TMove> m_moves;
    std::size_t m_made = 0; // how many of m_moves stand on the board
};
