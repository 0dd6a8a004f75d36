// IconDirectory.h: what Windows icon and pointer files share: a directory of pictures, each a
// bitmap behind a device-independent header (or, in icons, a PNG).
#pragma once

#include "ByteReader.h"

#include <QList>
#include <QString>

#include <cstdint>

enum class IconFileKind { Icon = 1, Pointer = 2 };

struct IconDirectoryEntry {
    int width = 0; // 0 in the file stands for 256
    int height = 0;
    int hotX = 0; // the hotspot, in pointer files
    int hotY = 0;
    qint64 length = 0;
    qint64 offset = 0;
};

// The directory of an icon or pointer file. Empty, with `error` set, when the header or the
// directory is damaged or the file is of the other kind; pictures are not checked here.
QList<IconDirectoryEntry> ReadIconDirectory(const ByteReader& in, IconFileKind kind, QString& error);

// The bytes of one row of a 1-bit mask: whole 32-bit words.
inline qint64 MaskStride(int width)
{
    return (qint64(width) + 31) / 32 * 4;
}

struct BitmapHeader {
    qint64 headerSize = 0;
    int width = 0;
    int height = 0; // the stored height halved: the colours' rows, then the AND mask's
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0; // the palette's length as stored; 0 means the default
};

// Reads and checks the bitmap header at `at`, within the `available` bytes of its picture:
// complete, one plane, no side over 256 and the size the directory lists. False, with
// `error` set, otherwise.
bool ReadBitmapHeader(const ByteReader& in, qint64 at, qint64 available, const IconDirectoryEntry& listed,
                      BitmapHeader& header, QString& error);
