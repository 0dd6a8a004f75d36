// GomokuSearch.h: the top level's search where the rules are a gomoku: no gravity and runs
// of five or six. A principal-variation search over moves chosen by threat (ThreatMoves),
// quiet late moves searched shallower first, fours searched at no cost in depth, and wins by
// continuous fours proved at the leaves; at the root, the exact search of short wins first.
// Like every search of the engine it is limited by a count of positions.
#pragma once

#include "EngineLevels.h"
#include "EngineTask.h"

#include <atomic>

// Whether ChooseEngineMove hands `task` at `level` to the gomoku search: at the top level,
// without gravity, for runs of five and six.
bool PlaysAsGomoku(const TEngineTask& task, const TEngineLevel& level);

struct TGomokuChoice {
    TEngineMove move;
    // Every move lost, as the selective search sees it: its lines past the exact search's
    // reach leave moves out, so it cannot tell which loss lasts longest.
    bool lost = false;
};

TGomokuChoice ChooseGomokuMove(const TEngineTask& task, const TEngineLevel& level, const std::atomic<bool>& cancel);
