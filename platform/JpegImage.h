// JpegImage.h: JPEG pictures decoded with libjpeg into QImage.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a whole JPEG stream. A damaged or truncated stream, even one libjpeg would only
// warn about and patch with grey, gives a null image and the reason in `error`.
QImage DecodeJpeg(const QByteArray& data, QString* error = nullptr);

// Reads a JPEG picture from a file or a resource (":/..."). When it cannot be read, one
// line saying so goes to standard error and the image is null.
QImage LoadJpegPicture(const QString& path);
