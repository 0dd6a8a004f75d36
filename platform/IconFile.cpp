// IconFile.cpp: parsing the .ico directory and its PNG and 32-bit bitmap pictures.
//
// Why not Qt's own ICO plugin (libqico, part of libqt6gui6): on Qt 6.4 it reads the game's icon,
// all five pictures, and gives the same pixmaps, but it
// - ignores the AND mask of a 32-bit picture whose alpha bytes are all 0, as older writers
//   leave them: the picture comes out wholly transparent;
// - returns premultiplied pixels, so a faint pixel's colour is lost (at alpha 1, by up to 127);
// - refuses no damage it can decode around: a pointer file read as an icon, a bitmap header
//   whose size, bit depth, compression or palette disagree with the data, a PNG of another
//   size than listed; and a directory listing thousands of pictures costs a warning for each.
// Here every picture is checked against the directory, and a damaged file is refused whole,
// with one line that says which picture and why.
#include "IconFile.h"

#include "ByteReader.h"
#include "IconDirectory.h"
#include "ResourceFile.h"

#include <QImage>
#include <QPixmap>

namespace {

const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// A 32-bit device-independent bitmap as icons store it: bottom row first, blue, green, red,
// alpha, the height doubled for the AND mask that follows the colours.
QImage decodeBitmap(const ByteReader& in, const IconDirectoryEntry& listed, QString& error)
{
    BitmapHeader header;
    if (!ReadBitmapHeader(in, 0, in.size(), listed, header, error))
        return {};
    if (header.bitsPerPixel != 32 || header.compression != 0) {
        error = QStringLiteral("only 32-bit uncompressed pictures are supported");
        return {};
    }
    const int width = header.width;
    const int height = header.height;
    const qint64 paletteSize = 4 * qint64(header.colours); // allowed, and unused at 32 bits
    const qint64 pixels = header.headerSize + paletteSize;
    const qint64 maskStride = MaskStride(width);
    if (!in.has(header.headerSize, paletteSize) || !in.has(pixels, 4 * qint64(width) * height + maskStride * height)) {
        error = QStringLiteral("picture data cut short");
        return {};
    }

    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const qint64 row = pixels + 4 * qint64(width) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const qint64 at = row + 4 * x;
            line[x] = qRgba(in.u8(at + 2), in.u8(at + 1), in.u8(at), in.u8(at + 3));
            anyAlpha = anyAlpha || in.u8(at + 3) != 0;
        }
    }
    if (!anyAlpha) {
        // Written without alpha: the AND mask says which pixels are transparent.
        const qint64 mask = pixels + 4 * qint64(width) * height;
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const qint64 row = mask + maskStride * (height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const bool transparent = in.u8(row + x / 8) >> (7 - x % 8) & 1;
                line[x] = transparent ? 0 : line[x] | 0xFF000000u;
            }
        }
    }
    return image;
}

// A PNG picture; the size in its header chunk is checked before anything is decoded.
QImage decodePng(const QByteArray& bytes, const IconDirectoryEntry& listed, QString& error)
{
    const ByteReader png(bytes);
    if (!png.has(16, 8) || png.slice(12, 4) != "IHDR") {
        error = QStringLiteral("damaged PNG header");
        return {};
    }
    const auto bigEndian = [&png](qint64 at) {
        return qint64(png.u8(at)) << 24 | png.u8(at + 1) << 16 | png.u8(at + 2) << 8 | png.u8(at + 3);
    };
    if (bigEndian(16) != listed.width || bigEndian(20) != listed.height) {
        error = QStringLiteral("size disagrees with the directory");
        return {};
    }
    const QImage image = QImage::fromData(bytes, "PNG");
    if (image.isNull() || image.size() != QSize(listed.width, listed.height)) {
        error = QStringLiteral("damaged PNG data");
        return {};
    }
    return image;
}

} // namespace

QList<QImage> DecodeIconImages(const QByteArray& data, QString* error)
{
    QString reason;
    const ByteReader in(data);
    QList<QImage> images;
    const QList<IconDirectoryEntry> entries = ReadIconDirectory(in, IconFileKind::Icon, reason);
    for (int i = 0; i < entries.size() && reason.isEmpty(); ++i) {
        const IconDirectoryEntry& entry = entries[i];
        const QString which = QStringLiteral("picture %1: ").arg(i + 1);
        if (!in.has(entry.offset, entry.length) || entry.length < 8) {
            reason = which + QStringLiteral("lies outside the file");
            break;
        }
        const QByteArray bytes = in.slice(entry.offset, entry.length);
        const QImage image = bytes.startsWith(PngSignature) ? decodePng(bytes, entry, reason)
                                                            : decodeBitmap(ByteReader(bytes), entry, reason);
        if (image.isNull())
            reason = which + reason;
        else
            images.append(image.convertToFormat(QImage::Format_ARGB32));
    }
    if (reason.isEmpty())
        return images;
    if (error)
        *error = reason;
    return {};
}

QIcon LoadIconFile(const QString& path)
{
    const QList<QImage> images = ReadOrWarn("icon", path, DecodeIconImages);
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
