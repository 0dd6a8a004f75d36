// CursorFile.cpp: parsing the .cur container and its 1-bit device-independent bitmap.
#include "CursorFile.h"

#include "ByteReader.h"

#include <QBitmap>
#include <QImage>

namespace {

constexpr qint64 DirectoryHeader = 6;
constexpr qint64 DirectoryEntry = 16;
constexpr qint64 InfoHeader = 40;
constexpr int MaxSide = 256;

QImage blankBitmap(int width, int height)
{
    // Index 0 is Qt's color0 (white, clear bit), index 1 its color1 (black, set bit).
    QImage image(width, height, QImage::Format_MonoLSB);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    return image;
}

} // namespace

std::optional<QCursor> DecodeCursor(const QByteArray& data, QString* error)
{
    const auto fail = [error](const char* reason) {
        if (error)
            *error = QString::fromLatin1(reason);
        return std::optional<QCursor>();
    };
    const ByteReader in(data);
    if (!in.has(0, DirectoryHeader))
        return fail("too short for a pointer file");
    if (in.u16(0) != 0 || in.u16(2) != 2)
        return fail("not a pointer file");
    const int count = in.u16(4);
    if (count == 0)
        return fail("the file holds no picture");
    if (!in.has(DirectoryHeader, DirectoryEntry * count))
        return fail("the picture directory is cut short");

    const qint64 entry = DirectoryHeader;
    const int listedWidth = in.u8(entry) ? in.u8(entry) : 256;
    const int listedHeight = in.u8(entry + 1) ? in.u8(entry + 1) : 256;
    const int hotX = in.u16(entry + 4);
    const int hotY = in.u16(entry + 6);
    const qint64 length = in.u32(entry + 8);
    const qint64 offset = in.u32(entry + 12);
    if (!in.has(offset, length))
        return fail("the picture lies outside the file");
    const auto inside = [&](qint64 at, qint64 bytes) {
        return at >= offset && bytes >= 0 && bytes <= length && at - offset <= length - bytes;
    };
    if (!inside(offset, InfoHeader))
        return fail("the picture header is cut short");

    const qint64 headerSize = in.u32(offset);
    const qint32 width = in.i32(offset + 4);
    const qint32 doubledHeight = in.i32(offset + 8);
    const int planes = in.u16(offset + 12);
    const int bitsPerPixel = in.u16(offset + 14);
    const std::uint32_t compression = in.u32(offset + 16);
    std::uint32_t colours = in.u32(offset + 32);
    if (headerSize < InfoHeader || headerSize > length)
        return fail("bad picture header");
    if (planes != 1 || bitsPerPixel != 1 || compression != 0)
        return fail("only monochrome, uncompressed pointers are supported");
    // The stored height counts the XOR and the AND mask together.
    if (width <= 0 || width > MaxSide || doubledHeight <= 0 || doubledHeight % 2 != 0
        || doubledHeight / 2 > MaxSide)
        return fail("bad picture size");
    const int height = doubledHeight / 2;
    if (width != listedWidth || height != listedHeight)
        return fail("the picture's size disagrees with the directory");
    if (hotX >= width || hotY >= height)
        return fail("the hotspot lies outside the picture");
    if (colours == 0)
        colours = 2;
    if (colours != 2)
        return fail("a monochrome pointer needs a palette of two colours");

    const qint64 palette = offset + headerSize;
    const qint64 stride = (width + 31) / 32 * 4;
    const qint64 xorMask = palette + 4 * qint64(colours);
    const qint64 andMask = xorMask + stride * height;
    if (!inside(palette, 4 * qint64(colours)) || !inside(xorMask, 2 * stride * height))
        return fail("the picture's masks are cut short");

    // Palette entries are blue, green, red, reserved; one nearer white than black draws white.
    bool white[2];
    for (int i = 0; i < 2; ++i) {
        const qint64 at = palette + 4 * i;
        white[i] = in.u8(at) + in.u8(at + 1) + in.u8(at + 2) >= 384;
    }

    QImage bitmap = blankBitmap(width, height);
    QImage mask = blankBitmap(width, height);
    for (int y = 0; y < height; ++y) {
        const qint64 row = qint64(height - 1 - y) * stride; // stored bottom row first
        for (int x = 0; x < width; ++x) {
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
    return QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(mask), hotX, hotY);
}
