// PlayerText.cpp: the texts of the player label.
#include "PlayerText.h"

#include "Matrix.h"

QString WinnerText(std::int32_t winner, const QString& blueName, const QString& redName)
{
    const QString who = winner == BluePiece ? blueName + QStringLiteral(" (blå)")
                                            : redName + QStringLiteral(" (röd)");
    return QStringLiteral("Vinnare: ") + who;
}

QString PlayerToMoveText(bool redToMove, const QString& blueName, const QString& redName)
{
    return redToMove ? redName : blueName;
}
