// PlayerText.cpp: the texts of the player label.
#include "PlayerText.h"

#include "Matrix.h"

#include <algorithm>

QString WinnerText(std::int32_t winner, const QString& blueName, const QString& redName)
{
    // Joined with + rather than arg(), so a percent sign in a name stays as typed.
    const QString who = winner == BluePiece ? blueName + QStringLiteral(" (blå)")
                                            : redName + QStringLiteral(" (röd)");
    return QStringLiteral("Vinnare: ") + who;
}

QString PlayerToMoveText(bool redToMove, const QString& blueName, const QString& redName)
{
    return redToMove ? redName : blueName;
}

// Only the first and last cells are read, so the list must run in order from one end to the other.
QString WinningCellsText(const std::vector<std::pair<int, int>>& cells)
{
    if (cells.empty())
        return {};
    const auto [firstRow, firstColumn] = cells.front();
    const auto [lastRow, lastColumn] = cells.back();
    // The run may be listed from either end: 4 and 1 still give "1–4".
    const auto span = [](int from, int to) {
        return QStringLiteral("%1–%2").arg(std::min(from, to)).arg(std::max(from, to));
    };
    if (firstRow == lastRow)
        return QStringLiteral("rad %1, kolumn %2").arg(firstRow).arg(span(firstColumn, lastColumn));
    if (firstColumn == lastColumn)
        return QStringLiteral("kolumn %1, rad %2").arg(firstColumn).arg(span(firstRow, lastRow));
    // From the lower end, as a player reads a board from the bottom.
    const bool firstLower = firstRow > lastRow;
    // Row numbers grow downwards, so the larger row is the lower end: cells from (6, 4) to (9, 1)
    // are swapped and read "rad 9, kolumn 1 till rad 6, kolumn 4".
    const auto [fromRow, fromColumn] = firstLower ? cells.front() : cells.back();
    const auto [toRow, toColumn] = firstLower ? cells.back() : cells.front();
    return QStringLiteral("rad %1, kolumn %2 till rad %3, kolumn %4").arg(fromRow).arg(fromColumn).arg(toRow).arg(toColumn);
}
