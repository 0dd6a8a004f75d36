// frame.cpp: the board's layout and what it shows of a move: the free test by colour, gravity,
// the piece, the label and the winning run; the game's state changes in MoveRules.
#include "frame.h"

#include "Beep.h"
#include "BoardGeometry.h"
#include "BoardKeyboard.h"
#include "BoardLook.h"
#include "ClearPieces.h"
#include "GameState.h"
#include "GradientControl.h"
#include "Gravity.h"
#include "MoveRules.h"
#include "PlayerText.h"
#include "mainWin.h"

#include <QLabel>

namespace {

void setPlayerLabel(const QString& text)
{
    if (mainFrm && mainFrm->lblPlayer)
        mainFrm->ShowPlayerText(text);
}

} // namespace

namespace {
// The cell members, row by row: the constructor fills them, Cell() reads them.
using F = TFrame1;
TGradientControl* TFrame1::* const cellMembers[BoardSize][BoardSize] = {
    {&F::s11, &F::s12, &F::s13, &F::s14, &F::s15, &F::s16, &F::s17, &F::s18, &F::s19},
    {&F::s21, &F::s22, &F::s23, &F::s24, &F::s25, &F::s26, &F::s27, &F::s28, &F::s29},
    {&F::s31, &F::s32, &F::s33, &F::s34, &F::s35, &F::s36, &F::s37, &F::s38, &F::s39},
    {&F::s41, &F::s42, &F::s43, &F::s44, &F::s45, &F::s46, &F::s47, &F::s48, &F::s49},
    {&F::s51, &F::s52, &F::s53, &F::s54, &F::s55, &F::s56, &F::s57, &F::s58, &F::s59},
    {&F::s61, &F::s62, &F::s63, &F::s64, &F::s65, &F::s66, &F::s67, &F::s68, &F::s69},
    {&F::s71, &F::s72, &F::s73, &F::s74, &F::s75, &F::s76, &F::s77, &F::s78, &F::s79},
    {&F::s81, &F::s82, &F::s83, &F::s84, &F::s85, &F::s86, &F::s87, &F::s88, &F::s89},
    {&F::s91, &F::s92, &F::s93, &F::s94, &F::s95, &F::s96, &F::s97, &F::s98, &F::s99},
};
} // namespace

TFrame1::TFrame1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Frame1"));
    resize(BoardFrameSize);
    // The grid lines and the margin are the frame's own background.
    setAutoFillBackground(true);

    for (int row = 1; row <= BoardSize; ++row) {
        for (int column = 1; column <= BoardSize; ++column) {
            auto* cell = new TGradientControl(this);
            cell->setObjectName(QStringLiteral("s%1%2").arg(row).arg(column));
            cell->setGeometry(CellRect(row, column));
            cell->SetColor1(EmptyCellColour);
            cell->SetColor2(clBlack);
            cell->SetGradientDirection(gdVertical);
            cell->SetBorderWidth(0);
            cell->SetBorderColor(clBlack);
            cell->SetFontColor(clBlack);
            cell->SetFontSize(0);
            cell->SetFontName(QString());
            cell->SetCaption(QString());
            // Bound to PlayerClick rather than to sClick itself: the move rules stay as designed,
            // and a player's click is refused before them while the computer is to move. The
            // computer's moves, and moves made again, come in by row and column (PlayAt).
            cell->OnClick = [this](QObject* sender) { PlayerClick(sender); };
            this->*cellMembers[row - 1][column - 1] = cell;
        }
    }
    // Over the cells and under the keyboard cursor's mark, which the keyboard makes next.
    const auto cellAt = [this](int row, int column) { return Cell(row, column); };
    ClearLook = new TClearPieces(*this, cellAt);
    Keyboard = new TBoardKeyboard(*this, cellAt);
}

TGradientControl* TFrame1::Cell(int row, int column) const
{
    if (!TMatrix::contains(row, column))
        return nullptr;
    return this->*cellMembers[row - 1][column - 1];
}

void TFrame1::sClick(QObject* sender)
{
    if (!GameActive)
        return;
    auto* cell = qobject_cast<TGradientControl*>(sender);
    int row = 0;
    int column = 0;
    if (!cell || !CellPosition(*cell, row, column))
        return; // not a board cell
    claim(row, column);
}

void TFrame1::PlayAt(int row, int column)
{
    if (GameActive && TMatrix::contains(row, column))
        claim(row, column);
}

void TFrame1::claim(int row, int column)
{
    TGradientControl* cell = Cell(row, column);
    if (cell->Color1() != EmptyCellColour || (FillDown && !IsFloor(row, column))) {
        refuse(row, column); // taken, or nothing underneath
        return;
    }

    const std::int32_t piece = PieceToMove();
    cell->SetColor1(LookOfCode(piece)->colour);
    if (Victory(RecordMove(row, column))) // the game's state; the win test runs once
        Celebrate(); // the turn stays with the side that just moved
    else
        showWhoseTurn();
    emit MovePlayed({row, column, piece});
}

void TFrame1::PlayerClick(QObject* sender)
{
    int row = 0;
    int column = 0;
    if (RefusesPlayer && RefusesPlayer() && sender && CellPosition(*sender, row, column)) {
        refuse(row, column); // the computer's turn
        return;
    }
    sClick(sender);
}

void TFrame1::refuse(int row, int column)
{
    SystemBeep();
    emit MoveRefused(row, column);
}

void TFrame1::Restart()
{
    forgetWinningRun();
    emit PositionStarted();
    Keyboard->Restart();
}

void TFrame1::TakeBack(const TMove& move)
{
    TakeBackMove(move);
    Cell(move.row, move.column)->SetColor1(EmptyCellColour); // as a loaded position paints it
    forgetWinningRun();
    showWhoseTurn();
    emit MoveTakenBack(move);
}

void TFrame1::showWhoseTurn()
{
    setPlayerLabel(PlayerToMoveText(RedToMove, BlueName, RedName));
}

bool TFrame1::IsFloor(int row, int column) const
{
    return IsSupported(Board, row, column);
}

bool TFrame1::Victory(const std::optional<TWinningCells>& run)
{
    // Kept as found now: the rules may change after the win, the run that won does not.
    if (run)
        m_winningRun = run->cells;
    return run.has_value();
}

void TFrame1::Celebrate()
{
    setPlayerLabel(WinnerText(Winner, BlueName, RedName));
    ClearLook->OutlineWinningRun(m_winningRun);
}

void TFrame1::forgetWinningRun()
{
    m_winningRun.clear();
    ClearLook->ClearWinningRun();
}
