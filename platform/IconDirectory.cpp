// IconDirectory.cpp: the directory and the bitmap header of icon and pointer files.
#include "IconDirectory.h"

namespace {

// Reads the directory at the front of an icon or pointer file, and checks a picture's bitmap
// header against the entry that lists it. ReadIconDirectory comes first, as its entries supply the
// size that ReadBitmapHeader compares with. Each stops at the first fault and leaves the reason in
// `error`.
constexpr qint64 DirectoryHeader = 6;
constexpr qint64 DirectoryEntry = 16;
constexpr qint64 InfoHeader = 40;
constexpr int MaxSide = 256;

} // namespace

QList<IconDirectoryEntry> ReadIconDirectory(const ByteReader& in, IconFileKind kind, QString& error)
{
    const QString fileKind = kind == IconFileKind::Icon ? QStringLiteral("an icon file") : QStringLiteral("a pointer file");
    if (!in.has(0, DirectoryHeader)) {
        error = QStringLiteral("too short for ") + fileKind;
        return {};
    }
    if (in.u16(0) != 0 || in.u16(2) != static_cast<int>(kind)) {
        error = QStringLiteral("not ") + fileKind;
        return {};
    }
    const int count = in.u16(4);
    if (count == 0) {
        error = QStringLiteral("the file holds no picture");
        return {};
    }
    // Checked for the whole directory at once, so the loop reads within bounds: two pictures need
    // 6 + 2 * 16 = 38 bytes.
    if (!in.has(DirectoryHeader, DirectoryEntry * count)) {
        error = QStringLiteral("the picture directory is cut short");
        return {};
    }
    QList<IconDirectoryEntry> entries;
    for (int i = 0; i < count; ++i) {
        const qint64 at = DirectoryHeader + DirectoryEntry * i;
        IconDirectoryEntry entry;
        entry.width = in.u8(at) ? in.u8(at) : 256;
        entry.height = in.u8(at + 1) ? in.u8(at + 1) : 256;
        // In icon files these two fields hold the colour planes and the bit depth, so the hotspot
        // means something only for pointers.
        entry.hotX = in.u16(at + 4);
        entry.hotY = in.u16(at + 6);
        entry.length = in.u32(at + 8);
        entry.offset = in.u32(at + 12);
        entries.append(entry);
    }
    return entries;
}

bool ReadBitmapHeader(const ByteReader& in, qint64 at, qint64 available, const IconDirectoryEntry& listed,
                      BitmapHeader& header, QString& error)
{
    // `available` bounds the picture and has() bounds the data; the header must fit in both.
    if (available < InfoHeader || !in.has(at, InfoHeader)) {
        error = QStringLiteral("the picture header is cut short");
        return false;
    }
    header.headerSize = in.u32(at);
    header.width = in.i32(at + 4);
    const qint32 doubledHeight = in.i32(at + 8);
    header.bitsPerPixel = in.u16(at + 14);
    header.compression = in.u32(at + 16);
    header.colours = in.u32(at + 32);
    if (header.headerSize < InfoHeader || header.headerSize > available || in.u16(at + 12) != 1) {
        error = QStringLiteral("bad picture header");
        return false;
    }
    // The stored height covers colours and mask, so a 32 by 32 picture says 64 and the largest
    // allowed is 512. An odd value cannot be halved, and a negative one, which marks a top-down
    // bitmap, is refused.
    if (header.width <= 0 || header.width > MaxSide || doubledHeight <= 0 || doubledHeight % 2 != 0
        || doubledHeight / 2 > MaxSide) {
        error = QStringLiteral("bad picture size");
        return false;
    }
    header.height = doubledHeight / 2;
    if (header.width != listed.width || header.height != listed.height) {
        error = QStringLiteral("the picture's size disagrees with the directory");
        return false;
    }
    return true;
}
