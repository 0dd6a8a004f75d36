// EngineWorker.cpp: one search thread at a time, its move handed back through the event loop.
#include "EngineWorker.h"

#include "EngineLevels.h"
#include "EngineRandom.h"
#include "GameState.h"

#include <QMetaObject>
#include <QPointer>

TEngineTask CurrentEngineTask()
{
    return TEngineTask{Board, CurrentWinRules(), FillDown, PieceToMove()};
}

bool SameEngineQuestion(const TEngineTask& asked, const TEngineTask& now)
{
    return asked.position == now.position && asked.mover == now.mover && asked.rules == now.rules
           && asked.gravity == now.gravity;
}

TEngineWorker::TEngineWorker(QObject* parent)
    : QObject(parent)
{
}

TEngineWorker::~TEngineWorker()
{
    Cancel();
}

void TEngineWorker::Start(const TEngineTask& task, int level, std::uint64_t seed, Done done)
{
    Cancel();
    const unsigned search = ++m_search;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_finished = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, task, level, seed, search, done = std::move(done), cancel = m_cancel,
                            finished = m_finished] {
        TEngineRandom random(seed);
        const TEngineMove move = ChooseEngineMove(task, EngineLevelFor(level), random, *cancel);
        // Finished before the move is handed over, so that whoever takes the move finds the
        // search over.
        finished->store(true);
        // Handed over on this object's thread; a search cancelled or overtaken is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, task, move, search, done, cancel] {
                if (!cancel->load() && search == m_search)
                    done(task, move);
            },
            Qt::QueuedConnection);
    });
}

void TEngineWorker::Cancel()
{
    m_cancel->store(true);
    if (m_thread.joinable())
        m_thread.join();
}
