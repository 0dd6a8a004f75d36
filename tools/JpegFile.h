// JpegFile.h: writing a baseline JPEG with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

// Baseline sequential, 8-bit YCbCr 4:2:0, one scan, no restart markers; a JFIF 1.01 header
// at 72 × 72 dpi, then an empty Exif segment and a comment segment.
QByteArray JpegBytes(const QImage& picture, int quality, const QByteArray& comment);

// The same stream exactly `length` bytes long: the highest quality whose stream is no longer,
// with the comment padded by spaces to make up the difference. Throws when none fits.
QByteArray JpegBytesOfLength(const QImage& picture, qsizetype length, const QByteArray& comment);
