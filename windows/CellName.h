// CellName.h: a board cell's name, "s<row><column>", and what a screen reader says of a cell.
#pragma once

#include <QString>

#include <cstdint>

class QObject;

// Row and column from a cell's name "s<row><column>"; false for any other name.
bool CellPosition(const QObject& cell, int& row, int& column);

// What a cell says: its row, its column and what lies on it, e.g. "Rad 9, kolumn 1: blå".
QString BoardCellName(int row, int column, std::int32_t piece);
