// WindowSet.h: a set of run windows as words of bits, so that the few windows one or two
// pieces short of a run are found without looking at all the others.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

class TWindowSet {
public:
    // Runs of four along all four directions make the most windows: 54 + 54 + 36 + 36.
    static constexpr int Capacity = 256;

    void Toggle(int window) { m_bits[window >> 6] ^= std::uint64_t{1} << (window & 63); }
    bool IsEmpty() const { return (m_bits[0] | m_bits[1] | m_bits[2] | m_bits[3]) == 0; }

    // Calls `visit(window)` for each window, lowest first, until it returns false.
    template <class Visit>
    bool ForEachWhile(Visit visit) const
    {
        for (int word = 0; word < 4; ++word)
            for (std::uint64_t bits = m_bits[word]; bits != 0; bits &= bits - 1)
                if (!visit(word * 64 + std::countr_zero(bits)))
                    return false;
        return true;
    }

private:
    std::array<std::uint64_t, 4> m_bits{};
};
