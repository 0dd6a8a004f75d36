// PlayerText.h: the texts of the player label.
#pragma once

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// The computer's name wherever a player's name would stand.
inline constexpr char ComputerName[] = "Datorn";

// "Vinnare: " + the winner's name + " (blå)" for blue (1), " (röd)" otherwise.
QString WinnerText(std::int32_t winner, const QString& blueName, const QString& redName);

// The name of the player now to move.
QString PlayerToMoveText(bool redToMove, const QString& blueName, const QString& redName);

// Where a winning run lies, for a screen reader: "rad 9, kolumn 1–4", "kolumn 3, rad 2–5",
// or from one end to the other along a diagonal: "rad 9, kolumn 1 till rad 6, kolumn 4".
QString WinningCellsText(const std::vector<std::pair<int, int>>& cells);
