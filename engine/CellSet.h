// CellSet.h: a set of board cells as two words of bits, for the threat search's proofs.
#pragma once

#include "RunWindows.h"

#include <bit>
#include <cstdint>

class TCellSet {
public:
    void Add(int cell) { m_bits[cell >> 6] |= std::uint64_t{1} << (cell & 63); }
    bool Contains(int cell) const { return (m_bits[cell >> 6] >> (cell & 63)) & 1; }
    bool IsEmpty() const { return (m_bits[0] | m_bits[1]) == 0; }
    void Merge(const TCellSet& other)
    {
        m_bits[0] |= other.m_bits[0];
        m_bits[1] |= other.m_bits[1];
    }

    // Calls `visit(cell)` for each cell, lowest first.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (int word = 0; word < 2; ++word)
            for (std::uint64_t bits = m_bits[word]; bits != 0; bits &= bits - 1)
                visit(word * 64 + std::countr_zero(bits));
    }

private:
    static_assert(CellCount <= 128, "two words hold the board");
    std::uint64_t m_bits[2] = {0, 0};
};
