// AppFonts.h: the program's typeface, Tahoma, and where it comes from on Linux.
#pragma once

#include <QFont>

// Tahoma at a character height in pixels, or the system sans where Tahoma is missing.
QFont TahomaFont(int pixelHeight);
