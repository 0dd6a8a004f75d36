// CellName.cpp: the move rules read a cell's position from its name; a screen reader hears it.
#include "CellName.h"

#include "BoardLook.h"
#include "Matrix.h"

#include <QObject>

bool CellPosition(const QObject& cell, int& row, int& column)
{
    const QString name = cell.objectName();
    if (name.size() != 3 || name[0] != QLatin1Char('s'))
        return false;
    row = name[1].digitValue();
    column = name[2].digitValue();
    return TMatrix::contains(row, column);
}

QString BoardCellName(int row, int column, std::int32_t piece)
{
    const PieceLook* look = LookOfCode(piece);
    const QString what = QString::fromUtf8((look ? *look : PieceLooks[0]).word);
    return QStringLiteral("Rad %1, kolumn %2: %3").arg(row).arg(column).arg(what);
}
