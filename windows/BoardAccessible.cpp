// BoardAccessible.cpp: the board as a table and its cells as table cells, for screen readers.
#include "BoardAccessible.h"

#include "BoardKeyboard.h"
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
    switch (cell.Color1()) {
    case clNavy: return BluePiece;
    case clMaroon: return RedPiece;
    default: return Empty;
    }
}

class TBoardCellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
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

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // As a key or a click could: not on a hidden board, during a fade or behind a dialog.
        if (name == pressAction() && TakesPlayerInput(*cell()))
            boardOf(cell())->Keyboard->ClaimAt(m_row, m_column);
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column - 1; }
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return QAccessible::queryAccessibleInterface(boardOf(cell())); }

private:
    TGradientControl* cell() const { return static_cast<TGradientControl*>(widget()); }

    int m_row;
    int m_column;
};

class TBoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TBoardAccessible(TFrame1* board)
        : QAccessibleWidget(board, QAccessible::Table)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Spelplan");
        return QAccessibleWidget::text(t);
    }

    // The 81 cells row by row; the keyboard cursor's mark is no part of the table.
    int childCount() const override { return BoardSize * BoardSize; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / BoardSize, index % BoardSize);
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
        return cellAt(board()->Keyboard->Row() - 1, board()->Keyboard->Column() - 1);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (!TMatrix::contains(row + 1, column + 1))
            return nullptr;
        return QAccessible::queryAccessibleInterface(board()->Cell(row + 1, column + 1));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return QStringLiteral("Kolumn %1").arg(column + 1); }
    QString rowDescription(int row) const override { return QStringLiteral("Rad %1").arg(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return BoardSize; }
    int rowCount() const override { return BoardSize; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TFrame1* board() const { return static_cast<TFrame1*>(widget()); }
};

} // namespace

QString BoardCellName(int row, int column, std::int32_t piece)
{
    const QString what = piece == BluePiece ? QStringLiteral("blå")
                         : piece == RedPiece ? QStringLiteral("röd")
                                             : QStringLiteral("tom");
    return QStringLiteral("Rad %1, kolumn %2: %3").arg(row).arg(column).arg(what);
}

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
