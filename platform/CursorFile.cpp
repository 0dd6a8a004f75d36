// CursorFile.cpp: parsing the .cur container and its 1-bit device-independent bitmap.
#include "CursorFile.h"

#include "ByteReader.h"
#include "IconDirectory.h"

#include <QBitmap>
#include <QImage>

namespace {

QImage blankBitmap(int width, int height)
{
    // Index 0 is Qt's color0 (white, clear bit), index 1 its color1 (black, set bit).
    QImage image(width, height, QImage::Format_MonoLSB);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    return image;
}

// The pointer's bitmap and mask from its XOR and AND masks, stored bottom row first, and the
// palette that says which XOR bit draws white.
QCursor pointerFromMasks(const ByteReader& in, qint64 palette, qint64 xorMask, qint64 andMask,
                         const BitmapHeader& header, const IconDirectoryEntry& entry)
{
    // Palette entries are blue, green, red, reserved; one nearer white than black draws white.
    bool white[2];
    for (int i = 0; i < 2; ++i) {
        const qint64 at = palette + 4 * i;
        white[i] = in.u8(at) + in.u8(at + 1) + in.u8(at + 2) >= 384;
    }
    const qint64 stride = MaskStride(header.width);
    QImage bitmap = blankBitmap(header.width, header.height);
    QImage mask = blankBitmap(header.width, header.height);
    for (int y = 0; y < header.height; ++y) {
        const qint64 row = qint64(header.height - 1 - y) * stride;
        for (int x = 0; x < header.width; ++x) {
            const int shift = 7 - x % 8;
            const bool andBit = in.u8(andMask + row + x / 8) >> shift & 1;
            const bool drawsWhite = white[in.u8(xorMask + row + x / 8) >> shift & 1];
            if (!andBit) {
                mask.setPixel(x, y, 1);
                bitmap.setPixel(x, y, drawsWhite ? 0 : 1);
            } else if (drawsWhite) {
                bitmap.setPixel(x, y, 1); // inverts the screen where the system can, as the file asks
            }
        }
    }
    return QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(mask), entry.hotX, entry.hotY);
}

// The first pointer of the file, or nothing with `reason` set.
std::optional<QCursor> decodePointer(const ByteReader& in, QString& reason)
{
    const auto failWith = [&reason](const char* why) {
        reason = QString::fromLatin1(why);
        return std::nullopt;
    };
    const QList<IconDirectoryEntry> entries = ReadIconDirectory(in, IconFileKind::Pointer, reason);
    if (entries.isEmpty())
        return std::nullopt;
    const IconDirectoryEntry& entry = entries.first();
    if (!in.has(entry.offset, entry.length))
        return failWith("the picture lies outside the file");
    BitmapHeader header;
    if (!ReadBitmapHeader(in, entry.offset, entry.length, entry, header, reason))
        return std::nullopt;
    if (header.bitsPerPixel != 1 || header.compression != 0)
        return failWith("only monochrome, uncompressed pointers are supported");
    if (entry.hotX >= header.width || entry.hotY >= header.height)
        return failWith("the hotspot lies outside the picture");
    const std::uint32_t colours = header.colours == 0 ? 2 : header.colours;
    if (colours != 2)
        return failWith("a monochrome pointer needs a palette of two colours");

    const auto inside = [&](qint64 at, qint64 bytes) {
        return at >= entry.offset && bytes >= 0 && bytes <= entry.length && at - entry.offset <= entry.length - bytes;
    };
    const qint64 palette = entry.offset + header.headerSize;
    const qint64 stride = MaskStride(header.width);
    const qint64 xorMask = palette + 4 * qint64(colours);
    const qint64 andMask = xorMask + stride * header.height;
    if (!inside(palette, 4 * qint64(colours)) || !inside(xorMask, 2 * stride * header.height))
        return failWith("the picture's masks are cut short");
    return pointerFromMasks(in, palette, xorMask, andMask, header, entry);
}

} // namespace

std::optional<QCursor> DecodeCursor(const QByteArray& data, QString* error)
{
    QString reason;
    std::optional<QCursor> pointer = decodePointer(ByteReader(data), reason);
    if (!pointer && error)
        *error = reason;
    return pointer;
}
