// frame.cpp: the board's layout and the move rules: free test, gravity, win and turn.
#include "frame.h"

#include "Beep.h"
#include "BoardGeometry.h"
#include "BoardKeyboard.h"
#include "GameState.h"
#include "GradientControl.h"
#include "Gravity.h"
#include "PlayerText.h"
#include "StatusAnnouncement.h"
#include "WinTest.h"
#include "mainWin.h"

#include <QLabel>

namespace {

void setPlayerLabel(const QString& text)
{
    if (!mainFrm || !mainFrm->lblPlayer)
        return;
    mainFrm->lblPlayer->setText(text);
    mainFrm->lblPlayer->adjustSize(); // the label is as wide as its text, on one line
}

} // namespace

bool CellPosition(const QObject& cell, int& row, int& column)
{
    const QString name = cell.objectName();
    if (name.size() != 3 || name[0] != QLatin1Char('s'))
        return false;
    row = name[1].digitValue();
    column = name[2].digitValue();
    return TMatrix::contains(row, column);
}

TFrame1::TFrame1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Frame1"));
    resize(BoardFrameSize);
    // The grid lines and the margin are the frame's own background.
    setAutoFillBackground(true);

    TGradientControl** const cells[BoardSize][BoardSize] = {
        {&s11, &s12, &s13, &s14, &s15, &s16, &s17, &s18, &s19},
        {&s21, &s22, &s23, &s24, &s25, &s26, &s27, &s28, &s29},
        {&s31, &s32, &s33, &s34, &s35, &s36, &s37, &s38, &s39},
        {&s41, &s42, &s43, &s44, &s45, &s46, &s47, &s48, &s49},
        {&s51, &s52, &s53, &s54, &s55, &s56, &s57, &s58, &s59},
        {&s61, &s62, &s63, &s64, &s65, &s66, &s67, &s68, &s69},
        {&s71, &s72, &s73, &s74, &s75, &s76, &s77, &s78, &s79},
        {&s81, &s82, &s83, &s84, &s85, &s86, &s87, &s88, &s89},
        {&s91, &s92, &s93, &s94, &s95, &s96, &s97, &s98, &s99},
    };
    for (int row = 1; row <= BoardSize; ++row) {
        for (int column = 1; column <= BoardSize; ++column) {
            auto* cell = new TGradientControl(this);
            cell->setObjectName(QStringLiteral("s%1%2").arg(row).arg(column));
            cell->setGeometry(CellRect(row, column));
            cell->SetColor1(clBlack);
            cell->SetColor2(clBlack);
            cell->SetGradientDirection(gdVertical);
            cell->SetBorderWidth(0);
            cell->SetBorderColor(clBlack);
            cell->SetFontColor(clBlack);
            cell->SetFontSize(0);
            cell->SetFontName(QString());
            cell->SetCaption(QString());
            cell->OnClick = [this](QObject* sender) { sClick(sender); };
            *cells[row - 1][column - 1] = cell;
        }
    }
    Keyboard = new TBoardKeyboard(*this);
}

TGradientControl* TFrame1::Cell(int row, int column) const
{
    return findChild<TGradientControl*>(QStringLiteral("s%1%2").arg(row).arg(column), Qt::FindDirectChildrenOnly);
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
    if (cell->Color1() != clBlack || (FillDown && !IsFloor(row, column))) {
        SystemBeep(); // taken, or nothing underneath
        // Heard as well: under a screen reader's speech the beep alone is lost.
        if (mainFrm)
            AnnounceRefusedMove(*mainFrm->lblPlayer, row, column, Board(row, column));
        return;
    }

    cell->SetColor1(RedToMove ? clMaroon : clNavy);
    Board(row, column) = RedToMove ? RedPiece : BluePiece;

    if (Victory()) {
        Celebrate(); // the turn stays with the side that just moved
    } else {
        RedToMove = !RedToMove;
        setPlayerLabel(PlayerToMoveText(RedToMove, BlueName, RedName));
    }
    if (mainFrm)
        AnnounceMove(*mainFrm->lblPlayer, row, column, Board(row, column));
}

bool TFrame1::IsFloor(int row, int column) const
{
    return IsSupported(Board, row, column);
}

bool TFrame1::Victory()
{
    return FindWinningRun(Board, CurrentWinRules(), Winner);
}

void TFrame1::Celebrate()
{
    setPlayerLabel(WinnerText(Winner, BlueName, RedName));
    GameActive = false;
}
