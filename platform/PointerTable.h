// PointerTable.h: the screen's numbered pointer table, filled from the program's pointer files.
#pragma once

#include <QCursor>
#include <QString>

inline constexpr int crGameDefault = 11; // the window's pointer
inline constexpr int crGameBoard = 12;   // the board's pointer

// Reads a pointer file (a resource such as ":/PELVARDEF") into `slot`. When it cannot be
// read, one line saying so goes to standard error, the slot is emptied and false returned.
bool LoadPointer(int slot, const QString& resource);

// The pointer in `slot`; the standard arrow for an empty slot.
QCursor Pointer(int slot);
