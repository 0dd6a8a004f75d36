// CurFile.cpp: the pointer directory and its bottom-up 1-bit bitmap.
#include "CurFile.h"

#include "LittleEndian.h"

QByteArray CurBytes(const QImage& picture, QPoint hotspot)
{
    const int width = picture.width();
    const int height = picture.height();
    const int stride = (width + 31) / 32 * 4;

    // A pixel is opaque (AND 0) and white (XOR 1) or black (XOR 0); transparent is AND 1, XOR 0.
    QByteArray xorMask;
    QByteArray andMask;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray xorRow(stride, '\0');
        QByteArray andRow(stride, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const char bit = char(0x80 >> (x % 8));
            if (qAlpha(pixel) < 128)
                andRow[x / 8] = char(andRow[x / 8] | bit);
            else if (qGray(pixel) >= 128)
                xorRow[x / 8] = char(xorRow[x / 8] | bit);
        }
        xorMask.append(xorRow);
        andMask.append(andRow);
    }

    QByteArray image;
    PutU32(image, 40); // BITMAPINFOHEADER
    PutU32(image, width);
    PutU32(image, 2 * height); // the XOR and the AND mask together
    PutU16(image, 1);
    PutU16(image, 1);
    PutU32(image, 0);
    PutU32(image, quint32(xorMask.size() + andMask.size()));
    PutU32(image, 0);
    PutU32(image, 0);
    PutU32(image, 2);
    PutU32(image, 0);
    PutU32(image, 0x00000000); // palette: black
    PutU32(image, 0x00FFFFFF); // and white
    image.append(xorMask);
    image.append(andMask);

    QByteArray out;
    PutU16(out, 0);
    PutU16(out, 2); // pointer
    PutU16(out, 1);
    out.append(char(width));
    out.append(char(height));
    out.append(char(2)); // colours
    out.append('\0');
    PutU16(out, quint32(hotspot.x()));
    PutU16(out, quint32(hotspot.y()));
    PutU32(out, quint32(image.size()));
    PutU32(out, 6 + 16);
    out.append(image);
    return out;
}
