// SearchBudget.h: the count of positions a move may search, shared by the alpha-beta and the
// threat search. The count, not the clock, ends a search, so a seed replays everywhere; a
// cancel flag set from another thread also ends it, within a few hundred positions.
#pragma once

#include <atomic>
#include <cstdint>

class TSearchBudget {
public:
    TSearchBudget(std::int64_t limit, const std::atomic<bool>& cancel) : m_limit(limit), m_cancel(cancel) {}

    // Counts one position; true once the budget is spent or the search cancelled.
    bool Spend()
    {
        ++m_nodes;
        if (!m_stopped && ((m_nodes & CancelPollMask) == 1 || m_nodes >= m_limit)) // the first, then every 256th
            m_stopped = m_nodes >= m_limit || m_cancel.load(std::memory_order_relaxed);
        return m_stopped;
    }
    void SetLimit(std::int64_t limit) { m_limit = limit; }
    bool Stopped() const { return m_stopped; }
    std::int64_t Nodes() const { return m_nodes; }

private:
    static constexpr std::int64_t CancelPollMask = 255;

    std::int64_t m_limit;
    const std::atomic<bool>& m_cancel;
    std::int64_t m_nodes = 0;
    bool m_stopped = false;
};
