// RandomPlayModel.h: the rules as the players know them, kept apart from the program, for
// checking random play against: the settings, and a model with its own board, turn, names,
// label, run and gravity checks, moves to take back and make again, keyboard cursor, and the
// board's picture as it must be painted.
#pragma once

#include "Matrix.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstddef>
#include <vector>

namespace RandomPlay {

struct Rules {
    bool fillDown = false;
    bool horizontal = true;
    bool vertical = true;
    bool diagonalPlus = true;
    bool diagonalMinus = true;
    int rowLength = 4;

    QString describe() const
    {
        return QStringLiteral("fill=%1 hor=%2 vert=%3 dp=%4 dm=%5 n=%6 \"%6 i rad\"")
            .arg(fillDown)
            .arg(horizontal)
            .arg(vertical)
            .arg(diagonalPlus)
            .arg(diagonalMinus)
            .arg(rowLength);
    }
};

// The board's keyboard cursor: its cell, and whether the player has been shown it. It is drawn
// while it is engaged and the board has the keyboard focus.
struct Cursor {
    static constexpr int centre = 5;
    int row = centre;
    int column = centre;
    bool engaged = false;

    void moveTo(int r, int c)
    {
        row = r < 1 ? 1 : r > 9 ? 9 : r;
        column = c < 1 ? 1 : c > 9 ? 9 : c;
    }
    void toCentre() { moveTo(centre, centre); }
};

// The keys the board answers to while it holds the keyboard focus.
enum class BoardKey { Left, Right, Up, Down, Home, End, Digit, Claim };

// The moves since the starting position, to take back and make again.
struct History {
    struct Move {
        int row = 0;
        int column = 0;
        int piece = 0;
        bool operator==(const Move&) const = default;
    };
    std::vector<Move> moves;
    std::size_t made = 0; // how many of `moves` stand on the board; the rest can be made again

    void clear()
    {
        moves.clear();
        made = 0;
    }
    // A move made: the one taken back last keeps those after it to make again; any other
    // move ends them.
    void record(const Move& move)
    {
        if (made < moves.size() && moves[made] == move) {
            ++made;
            return;
        }
        moves.resize(made);
        moves.push_back(move);
        ++made;
    }
};

struct Model {
    int board[10][10] = {}; // [row][column], both 1..9
    bool redToMove = false;
    bool active = false;
    QString blueName;
    QString redName;
    Rules rules;
    QString label;
    int beeps = 0;
    int winner = 0;
    Cursor cursor;
    History history;
    int computer = 0; // the colour the computer plays, 1 blue or 2 red; 0 when it does not play
    bool clearPieces = false; // the clear-pieces look (Ctrl+T), which changes no rule

    // A game runs and the computer's colour is to move.
    bool computerToMove() const { return active && computer == (redToMove ? 2 : 1); }

    // A new game's empty board: nothing to take back.
    void clear()
    {
        for (auto& row : board)
            for (int& code : row)
                code = 0;
        history.clear();
    }

    // A scenario's position, the floor that moves are taken back to.
    void load(const TMatrix& position)
    {
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                board[r][c] = position(r, c);
        history.clear();
    }

    bool supported(int row, int column) const
    {
        return row == 9 || board[row + 1][column] != 0;
    }
    // Whether a claim of the cell is a move: it is empty and, with gravity, supported.
    bool accepts(int row, int column) const
    {
        return board[row][column] == 0 && (!rules.fillDown || supported(row, column));
    }
    bool acceptsAny() const;

    // The colour whose run the board's scan meets first, 0 when there is none. A run is met
    // at the cell that completes `rowLength` pieces; lines are scanned horizontal, vertical,
    // falling diagonal, rising diagonal, each in its own order, so every completing cell gets
    // a sort key and the smallest one wins.
    int firstRun() const;
    // A click at a point of the frame: the cursor comes to the cell pressed, then a move, a
    // refusal with a beep, or nothing.
    void clickCell(QPoint framePoint);
    // A player's claim of the cell, as its click or the keyboard makes it: a move, a beep
    // (also on the computer's turn), or nothing once the game is over.
    void claim(int row, int column);
    // The move rules alone, as the computer's move and a move made again meet them: a move,
    // a beep, or nothing once the game is over.
    void play(int row, int column);
    // A key on the focused board; `digit` 1..9 goes with BoardKey::Digit. Returns the cell
    // claimed, if any, as row * 10 + column, else 0.
    int boardKey(BoardKey key, int digit = 0);
    // Ctrl+Z: the last move since the starting position taken back, its player to move, a
    // won game open again; against the computer, back to the player's turn. False, changing
    // nothing, when there is none.
    bool takeBack();
    // Ctrl+Shift+Z or Ctrl+Y: the move taken back last, made again, and against the computer
    // its reply too. False when there is none.
    bool playAgain();
    // Whether a hint shows: a game runs, the player is to move and some cell is accepted.
    bool hintShows() const { return active && !computerToMove() && acceptsAny(); }
};

// The board frame as it must look for the model's position: white lines, black empty
// cells, navy and maroon pieces falling from 128 towards black; with `cursorShown`, the
// cursor's white dotted frame on its cell.
QImage expectedBoardPicture(const Model& model, bool cursorShown);

} // namespace RandomPlay
