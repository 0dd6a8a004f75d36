// JpegFile.h: writing a baseline JPEG with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

// Baseline sequential, 8-bit YCbCr 4:2:0, one scan, no restart markers; a JFIF 1.01 header
// at 72 × 72 dpi, then an empty Exif segment and a comment segment.
QByteArray JpegBytes(const QImage& picture, int quality, const QByteArray& comment);
