// TranspositionTable.h: what the search already learnt about a position, by its hash. One
// entry per slot; a deeper or newer result replaces an older one.
#pragma once

#include <cstdint>
#include <vector>

enum class TBound : std::uint8_t { None, Exact, Lower, Upper };

struct TTableEntry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    std::int8_t move = -1; // the best cell found, -1 for none
    std::int8_t depth = 0;
    TBound bound = TBound::None;
};

class TTranspositionTable {
public:
    explicit TTranspositionTable(int slotsLog2) : m_entries(std::size_t{1} << slotsLog2), m_mask((std::size_t{1} << slotsLog2) - 1) {}

    const TTableEntry* Find(std::uint64_t key) const
    {
        const TTableEntry& entry = m_entries[key & m_mask];
        return entry.bound != TBound::None && entry.key == key ? &entry : nullptr;
    }

    // Asks the processor to bring the key's slot close while other work goes on.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&m_entries[key & m_mask]); }

    void Store(std::uint64_t key, int score, int move, int depth, TBound bound)
    {
        TTableEntry& entry = m_entries[key & m_mask];
        if (entry.key != key && entry.bound != TBound::None && entry.depth > depth + 2)
            return; // keep a much deeper result of another position
        entry = {key, score, static_cast<std::int8_t>(move), static_cast<std::int8_t>(depth), bound};
    }

private:
    std::vector<TTableEntry> m_entries;
    std::size_t m_mask;
};
