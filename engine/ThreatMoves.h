// ThreatMoves.h: the moves the gomoku search tries, chosen by threat. Where the opponent
// could make an open four next, only the replies that stop it and one's own fours are tried;
// elsewhere the cells near the pieces, ordered by what their shapes are worth to both sides
// and by how often they refuted other lines, and the cells that make nothing left out.
// Wins and forced blocks of a single winning cell are the search's own business, before this.
#pragma once

#include "PatternBoard.h"

#include <array>

struct TThreatMove {
    int cell = 0;
    int score = 0;
    bool tactical = false; // a four, a reply to a threat or a three: never searched shallower
};

struct TThreatMoves {
    enum TOutcome {
        Moves, // `moves` holds the moves to try
        WinsInThree, // moves[0] makes an open four or two fours
        LosesInFour, // nothing stops the opponent's open four; `moves` holds every cell still
    };
    TOutcome outcome = Moves;
    bool defending = false; // only replies to the opponent's threat are listed
    int count = 0;
    std::array<TThreatMove, CellCount> moves{};
};

// How often each cell refuted a line, per side, for ordering quiet moves.
using THistory = std::array<std::array<int, CellCount>, 2>;

// The moves for `side`, to move, best first; `first` (the table's remembered move) ahead of
// all when it is listed. Only the best `width` quiet moves are sorted, ahead of the others;
// all are listed. The board is left as it was.
void GenerateThreatMoves(TPatternBoard& board, int side, int first, const THistory& history, int width,
                         TThreatMoves& result);
