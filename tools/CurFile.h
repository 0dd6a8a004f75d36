// CurFile.h: writing a monochrome Windows pointer file (.cur).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>

// One 1-bit picture with AND and XOR masks and a black-and-white palette. Transparent
// pixels of `picture` become transparent, the others opaque black or white by brightness.
QByteArray CurBytes(const QImage& picture, QPoint hotspot);
