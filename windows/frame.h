// frame.h: the 9 x 9 board, its 81 cells and the move rules behind a click on a cell.
#pragma once

#include "CellName.h"

#include <QWidget>

#include <utility>
#include <vector>

class TBoardKeyboard;
class TClearPieces;
class TGameSession;
class TGradientControl;
struct TMove;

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
    // What a player's click or key on a cell does: refused with the beep while the computer is
    // to move, otherwise the move.
    void PlayerClick(QObject* sender);
    // The same rules for a move given by row and column: the computer's, or one made again.
    void PlayAt(int row, int column);

    // The cell at row and column 1..9; null outside the board.
    TGradientControl* Cell(int row, int column) const;
    // The keyboard cursor, which plays through the same click handler.
    TBoardKeyboard* Keyboard = nullptr;
    // The game beneath the board: the moves to take back, the computer's seat, the hint.
    TGameSession* Session = nullptr;
    // The clear-pieces look, off unless asked for.
    TClearPieces* ClearLook = nullptr;
    // Turns the clear-pieces look on or off, and says which to a screen reader.
    bool ToggleClearPieces();

    // A new starting position: the keyboard cursor back on the centre, no move to take back.
    void Restart();
    // Takes the last move back: its cell empty again, its player to move, a won game open
    // again; against the computer, back to the player's own turn. False, changing nothing,
    // when there is none.
    bool TakeBack();
    // Makes the move taken back last again, through the click handler, and against the
    // computer its reply too. False when there is none.
    bool PlayAgain();
    // Puts the keyboard cursor, shown, on the cell the strongest level would claim for the side
    // to move, once it has chosen; nothing if the game has moved on by then. False when no
    // game runs.
    bool ShowHint();
    // Whether the search for a hint is still running.
    bool HintPending() const;

private:
    void claim(int row, int column);
    void takeBackOne(const TMove& move);
    void showHint(int row, int column);
    void refuse(int row, int column);
    bool IsFloor(int row, int column) const;
    void showWhoseTurn();

    bool Victory();
    void Celebrate();
    void forgetWinningRun();
    QString winningCellsText() const;
    std::vector<std::pair<int, int>> m_winningRun; // row, column, from the moment of the win
};
