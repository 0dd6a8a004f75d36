// BoardAccessible.h: the board as assistive technology sees it: a 9 x 9 table of named cells.
#pragma once

#include <QString>

class QAccessibleInterface;
class QWidget;

// What a cell says: its row, its column and what lies on it, e.g. "Rad 9, kolumn 1: blå".
QString BoardCellName(int row, int column, std::int32_t piece);

// The interface for the board frame or one of its cells; null for any other widget.
QAccessibleInterface* AccessibleBoardPart(const QString& className, QWidget* widget);
