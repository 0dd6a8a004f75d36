// PointerPictures.h: the two game pointers, 32 × 32, every pixel transparent, white or black.
#pragma once

#include <QImage>
#include <QPoint>

inline constexpr int PointerSize = 32;
inline constexpr QPoint PointerHotspot(15, 15); // the top-left pixel of the dot's black centre

// PELVARDEF: the small dot alone.
QImage DrawWindowPointer();
// PELVARFOCUS: the dot framed by two nested sets of white corner brackets.
QImage DrawBoardPointer();
