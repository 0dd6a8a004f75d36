// BoardAccessible.cpp: the board as a table and its cells as table cells, for screen readers.
//
// Neither offers the table interfaces of a data table. Orca reads a whole row of such a table
// each time the focus moves to another row (its "read full row in GUI tables", on by default),
// nine cells for every Up or Down; a board is walked cell by cell. Without them each cell is
// spoken alone, and its name says where it lies.
#include "BoardAccessible.h"

#include "BoardKeyboard.h"
#include "BoardLook.h"
#include "Color.h"
#include "GradientControl.h"
#include "Matrix.h"
#include "PlayerInput.h"
#include "frame.h"

#include <QAccessibleWidget>

namespace {

TFrame1* boardOf(QWidget* cell)
{
    return qobject_cast<TFrame1*>(cell->parentWidget());
}

// The piece as the player sees it: the cell's colour is what marks it taken.
std::int32_t pieceShown(const TGradientControl& cell)
{
    return LookOfColour(cell.Color1()).code;
}

class TBoardCellAccessible : public QAccessibleWidget {
public:
    TBoardCellAccessible(TGradientControl* cell, int row, int column)
        : QAccessibleWidget(cell, QAccessible::Cell)
        , m_row(row)
        , m_column(column)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return BoardCellName(m_row, m_column, pieceShown(*cell()));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const TFrame1* board = boardOf(cell());
        s.focusable = true;
        s.focused = board->hasFocus() && board->Keyboard->Row() == m_row && board->Keyboard->Column() == m_column;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // As a key or a click could: not on a hidden board, during a fade or behind a dialog.
        if (name == pressAction() && TakesPlayerInput(*cell()))
            boardOf(cell())->Keyboard->ClaimAt(m_row, m_column);
    }


private:
    TGradientControl* cell() const { return static_cast<TGradientControl*>(widget()); }

    int m_row;
    int m_column;
};

class TBoardAccessible : public QAccessibleWidget {
public:
    explicit TBoardAccessible(TFrame1* board)
        : QAccessibleWidget(board, QAccessible::Table)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return QStringLiteral("Spelplan");
        case QAccessible::Description: return QStringLiteral("9 rader, 9 kolumner");
        default: return QAccessibleWidget::text(t);
        }
    }

    // The 81 cells row by row; the keyboard cursor's mark is no part of the table.
    int childCount() const override { return BoardSize * BoardSize; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cell(index / BoardSize + 1, index % BoardSize + 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        int row = 0;
        int column = 0;
        if (!child || !child->object() || child->object()->parent() != board()
            || !CellPosition(*child->object(), row, column))
            return -1;
        return (row - 1) * BoardSize + column - 1;
    }
    QAccessibleInterface* focusChild() const override
    {
        if (!board()->hasFocus())
            return nullptr;
        return cell(board()->Keyboard->Row(), board()->Keyboard->Column());
    }

private:
    TFrame1* board() const { return static_cast<TFrame1*>(widget()); }
    QAccessibleInterface* cell(int row, int column) const
    {
        return QAccessible::queryAccessibleInterface(board()->Cell(row, column));
    }
};

} // namespace


QAccessibleInterface* AccessibleBoardPart(const QString& className, QWidget* widget)
{
    if (className == QLatin1String("TFrame1"))
        return new TBoardAccessible(static_cast<TFrame1*>(widget));
    int row = 0;
    int column = 0;
    if (className == QLatin1String("TGradientControl") && boardOf(widget) && CellPosition(*widget, row, column))
        return new TBoardCellAccessible(static_cast<TGradientControl*>(widget), row, column);
    return nullptr;
}
