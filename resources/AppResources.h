// AppResources.h: the icon, pointers and background picture the executable carries.
#pragma once

#include <QIcon>
#include <QImage>

// The keys under which the pictures are embedded.
inline constexpr char MainIconResource[] = ":/MAINICON";
inline constexpr char WindowPointerResource[] = ":/PELVARDEF";
inline constexpr char BoardPointerResource[] = ":/PELVARFOCUS";
inline constexpr char BackgroundResource[] = ":/background.jpg";

// Each of these says on standard error, in one line, what it could not read, and goes on
// without it: a null icon, a null picture, the standard arrow in the pointer's slot.

// The program's icon, MAINICON, with all five sizes.
QIcon ApplicationIcon();

// The main window's background, 1600 × 1200, decoded with libjpeg.
QImage BackgroundPicture();

// PELVARDEF into slot crGameDefault and PELVARFOCUS into slot crGameBoard.
void LoadGamePointers();
