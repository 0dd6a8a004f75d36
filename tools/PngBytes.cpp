// PngBytes.cpp: PNG encoding through Qt's writer.
#include "PngBytes.h"

#include <QBuffer>
#include <QImageWriter>

#include <stdexcept>

QByteArray PngBytes(QImage image)
{
    // 96 dpi, fixed, so the pHYs chunk never depends on the machine.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0); // for PNG: the strongest compression
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        throw std::runtime_error("PNG encoding failed: " + writer.errorString().toStdString());
    return bytes;
}
