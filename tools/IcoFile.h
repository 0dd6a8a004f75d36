// IcoFile.h: writing a Windows icon file (.ico).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// One directory entry per picture, in the given order: a 256 × 256 picture stored as PNG,
// smaller ones as uncompressed 32-bit bitmaps with alpha and an AND mask.
QByteArray IcoBytes(const QList<QImage>& pictures);
