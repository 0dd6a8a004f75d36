// EngineWorker.h: the computer player's search, run beside the interface so that the window
// keeps answering while it thinks.
#pragma once

#include "Engine.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// The question a search answers about the game as it stands: the position, the side to move,
// the rules and gravity.
TEngineTask CurrentEngineTask();
// Whether an answer to `asked` still fits `now`: the one staleness rule of every search.
bool SameEngineQuestion(const TEngineTask& asked, const TEngineTask& now);

class TEngineWorker : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const TEngineTask& task, const TEngineMove& move)>;

    explicit TEngineWorker(QObject* parent = nullptr);
    ~TEngineWorker() override;

    // Searches a copy of `task`'s position; `done` runs on this object's thread once the move
    // is chosen, unless a later Start() or Cancel() came first. Cancels any search running.
    void Start(const TEngineTask& task, int level, std::uint64_t seed, Done done);
    // Ends the running search, if any; its move is never handed over.
    void Cancel();
    // A search runs; once it has chosen, its move may still wait in the event queue.
    bool Busy() const { return m_thread.joinable() && !m_finished->load(); }

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> m_finished = std::make_shared<std::atomic<bool>>(true);
    unsigned m_search = 0; // which Start() a move answers
};
