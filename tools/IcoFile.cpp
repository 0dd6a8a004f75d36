// IcoFile.cpp: the icon directory, PNG entries and bottom-up 32-bit bitmap entries.
#include "IcoFile.h"

#include "LittleEndian.h"
#include "PngBytes.h"

namespace {

QByteArray bitmapEntry(const QImage& picture)
{
    const int size = picture.width();
    const int maskStride = (size + 31) / 32 * 4;
    QByteArray out;
    // BITMAPINFOHEADER; the height counts the colours and the AND mask together.
    PutU32(out, 40);
    PutU32(out, size);
    PutU32(out, 2 * size);
    PutU16(out, 1);
    PutU16(out, 32);
    PutU32(out, 0); // uncompressed
    PutU32(out, 4 * size * size + maskStride * size);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            out.append(char(qBlue(pixel)));
            out.append(char(qGreen(pixel)));
            out.append(char(qRed(pixel)));
            out.append(char(qAlpha(pixel)));
        }
    // The AND mask: set where the picture is fully transparent, for systems without alpha.
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (qAlpha(picture.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray IcoBytes(const QList<QImage>& pictures)
{
    QList<QByteArray> entries;
    for (const QImage& picture : pictures) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        entries.append(argb.width() >= 256 ? PngBytes(argb) : bitmapEntry(argb));
    }

    QByteArray out;
    PutU16(out, 0);
    PutU16(out, 1); // icon
    PutU16(out, quint16(pictures.size()));
    quint32 offset = 6 + 16 * quint32(pictures.size());
    for (int i = 0; i < pictures.size(); ++i) {
        const int size = pictures[i].width();
        out.append(char(size >= 256 ? 0 : size)); // 0 stands for 256
        out.append(char(size >= 256 ? 0 : size));
        out.append('\0'); // no palette
        out.append('\0');
        PutU16(out, 1);  // planes
        PutU16(out, 32); // bits per pixel
        PutU32(out, quint32(entries[i].size()));
        PutU32(out, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}
