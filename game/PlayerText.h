// PlayerText.h: the texts of the player label.
#pragma once

#include <QString>

#include <cstdint>

// "Vinnare: " + the winner's name + " (blå)" for blue (1), " (röd)" otherwise.
QString WinnerText(std::int32_t winner, const QString& blueName, const QString& redName);

// The name of the player now to move.
QString PlayerToMoveText(bool redToMove, const QString& blueName, const QString& redName);
