// frame.h: the 9 x 9 board, its 81 cells and the move rules behind a click on a cell.
#pragma once

#include "CellName.h"
#include "MoveHistory.h"
#include "WinTest.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TBoardKeyboard;
class TClearPieces;
class TGradientControl;

class TFrame1 : public QWidget {
    Q_OBJECT
public:
    explicit TFrame1(QWidget* parent = nullptr);

    // The cells, named by row and column digit; the move rules read the position from the name.
    TGradientControl *s11, *s12, *s13, *s14, *s15, *s16, *s17, *s18, *s19;
    TGradientControl *s21, *s22, *s23, *s24, *s25, *s26, *s27, *s28, *s29;
    TGradientControl *s31, *s32, *s33, *s34, *s35, *s36, *s37, *s38, *s39;
    TGradientControl *s41, *s42, *s43, *s44, *s45, *s46, *s47, *s48, *s49;
    TGradientControl *s51, *s52, *s53, *s54, *s55, *s56, *s57, *s58, *s59;
    TGradientControl *s61, *s62, *s63, *s64, *s65, *s66, *s67, *s68, *s69;
    TGradientControl *s71, *s72, *s73, *s74, *s75, *s76, *s77, *s78, *s79;
    TGradientControl *s81, *s82, *s83, *s84, *s85, *s86, *s87, *s88, *s89;
    TGradientControl *s91, *s92, *s93, *s94, *s95, *s96, *s97, *s98, *s99;

    // The move rules behind a click: one whole move, or a beep when the cell is refused.
    void sClick(QObject* sender);
    // What a player's click or key on a cell does: refused with the beep while the game says
    // the player may not move (RefusesPlayer), otherwise the move.
    void PlayerClick(QObject* sender);
    // The same rules for a move given by row and column: the computer's, or one made again.
    void PlayAt(int row, int column);
    // Empties a move's cell again, its player to move, a won game open again.
    void TakeBack(const TMove& move);
    // Puts the keyboard cursor, shown, on a cell: the hint, where a key could act now.
    void ShowHint(int row, int column);

    // The cell at row and column 1..9; null outside the board.
    TGradientControl* Cell(int row, int column) const;
    // The keyboard cursor, which plays through the same click handler.
    TBoardKeyboard* Keyboard = nullptr;
    // The clear-pieces look, off unless asked for.
    TClearPieces* ClearLook = nullptr;
    // Asked before a player's click or key claims a cell; true (the computer's turn) refuses it.
    // Set where the game is put together; unset, every player's move goes to the rules.
    // Asked, not told: the click needs the answer at the moment it lands, to refuse it or to
    // play it, and a signal cannot return one.
    std::function<bool()> RefusesPlayer;

    // A new starting position: the keyboard cursor back on the centre, no winning run.
    void Restart();
    // The cells of the run that won, as found at the moment of the win; empty while none.
    const std::vector<std::pair<int, int>>& WinningRun() const { return m_winningRun; }

signals:
    // A move the rules accepted, once the label shows the next turn or the winner.
    void MovePlayed(const TMove& move);
    // A cell the rules or the turn refused, after the beep.
    void MoveRefused(int row, int column);
    // A move's cell empty again (TakeBack), once the label shows whose turn it is.
    void MoveTakenBack(const TMove& move);
    // A new starting position (Restart).
    void PositionStarted();

private:
    void claim(int row, int column);
    void refuse(int row, int column);
    bool IsFloor(int row, int column) const;
    void showWhoseTurn();

    // Whether the move just recorded won; keeps its run for the outline.
    bool Victory(const std::optional<TWinningCells>& run);
    // Names the winner and outlines the run; the game has already ended.
    void Celebrate();
    void forgetWinningRun();
    std::vector<std::pair<int, int>> m_winningRun; // row, column, from the moment of the win
};
