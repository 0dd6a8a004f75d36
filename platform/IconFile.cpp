// IconFile.cpp: parsing the .ico directory and its PNG and 32-bit bitmap pictures.
#include "IconFile.h"

#include "ByteReader.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace {

constexpr qint64 DirectoryHeader = 6;
constexpr qint64 DirectoryEntry = 16;
constexpr qint64 InfoHeader = 40;
constexpr int MaxSide = 256;
const QByteArray PngSignature("\x89PNG\r\n\x1a\n", 8);

// A 32-bit device-independent bitmap as icons store it: bottom row first, blue, green, red,
// alpha, the height doubled for the AND mask that follows the colours.
QImage decodeBitmap(const ByteReader& in, int listedWidth, int listedHeight, QString& error)
{
    const qint64 length = in.size();
    if (!in.has(0, InfoHeader)) {
        error = QStringLiteral("picture header cut short");
        return {};
    }
    const qint64 headerSize = in.u32(0);
    const qint32 width = in.i32(4);
    const qint32 doubledHeight = in.i32(8);
    if (headerSize < InfoHeader || headerSize > length || in.u16(12) != 1) {
        error = QStringLiteral("bad picture header");
        return {};
    }
    if (in.u16(14) != 32 || in.u32(16) != 0) {
        error = QStringLiteral("only 32-bit uncompressed pictures are supported");
        return {};
    }
    if (width <= 0 || width > MaxSide || doubledHeight <= 0 || doubledHeight % 2 != 0
        || doubledHeight / 2 > MaxSide) {
        error = QStringLiteral("bad picture size");
        return {};
    }
    const int height = doubledHeight / 2;
    if (width != listedWidth || height != listedHeight) {
        error = QStringLiteral("a picture's size disagrees with the directory");
        return {};
    }
    const qint64 paletteSize = 4 * qint64(in.u32(32)); // allowed, and unused at 32 bits
    const qint64 pixels = headerSize + paletteSize;
    const qint64 maskStride = (width + 31) / 32 * 4;
    if (!in.has(headerSize, paletteSize) || !in.has(pixels, 4 * qint64(width) * height + maskStride * height)) {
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

} // namespace

QList<QImage> DecodeIconImages(const QByteArray& data, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return QList<QImage>();
    };
    const ByteReader in(data);
    if (!in.has(0, DirectoryHeader))
        return fail(QStringLiteral("too short for an icon file"));
    if (in.u16(0) != 0 || in.u16(2) != 1)
        return fail(QStringLiteral("not an icon file"));
    const int count = in.u16(4);
    if (count == 0)
        return fail(QStringLiteral("the file holds no picture"));
    if (!in.has(DirectoryHeader, DirectoryEntry * count))
        return fail(QStringLiteral("the picture directory is cut short"));

    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = DirectoryHeader + DirectoryEntry * i;
        const int width = in.u8(entry) ? in.u8(entry) : 256;
        const int height = in.u8(entry + 1) ? in.u8(entry + 1) : 256;
        const qint64 length = in.u32(entry + 8);
        const qint64 offset = in.u32(entry + 12);
        const QString which = QStringLiteral("picture %1: ").arg(i + 1);
        if (!in.has(offset, length) || length < 8)
            return fail(which + QStringLiteral("lies outside the file"));
        const QByteArray bytes = in.slice(offset, length);
        QImage image;
        if (bytes.startsWith(PngSignature)) {
            // The size in the header chunk is checked before anything is decoded.
            const ByteReader png(bytes);
            if (!png.has(16, 8) || png.slice(12, 4) != "IHDR")
                return fail(which + QStringLiteral("damaged PNG header"));
            const auto bigEndian = [&png](qint64 at) {
                return qint64(png.u8(at)) << 24 | png.u8(at + 1) << 16 | png.u8(at + 2) << 8 | png.u8(at + 3);
            };
            if (bigEndian(16) != width || bigEndian(20) != height)
                return fail(which + QStringLiteral("size disagrees with the directory"));
            image = QImage::fromData(bytes, "PNG");
            if (image.isNull() || image.size() != QSize(width, height))
                return fail(which + QStringLiteral("damaged PNG data"));
        } else {
            QString reason;
            image = decodeBitmap(ByteReader(bytes), width, height, reason);
            if (image.isNull())
                return fail(which + reason);
        }
        images.append(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

QIcon LoadIconFile(const QString& path)
{
    QFile file(path);
    QString error;
    QList<QImage> images;
    if (!file.open(QIODevice::ReadOnly))
        error = file.errorString();
    else
        images = DecodeIconImages(file.readAll(), &error);
    if (images.isEmpty()) {
        qWarning("pelvar: cannot read the icon %s: %s", qPrintable(path), qPrintable(error));
        return {};
    }
    QIcon icon;
    for (const QImage& image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
