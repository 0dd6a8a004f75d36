// IconFile.h: Windows icon files (.ico) read into QImage and QIcon.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QString>

// Reads every picture of an icon file, in the file's order: PNG-compressed ones and
// uncompressed 32-bit ones with alpha. A damaged or unsupported picture rejects the whole
// file: the list is empty and `error` says why.
QList<QImage> DecodeIconImages(const QByteArray& data, QString* error = nullptr);

// Reads an icon file or resource (":/MAINICON") into an icon with all its sizes. When it
// cannot be read, one line saying so goes to standard error and the icon is null.
QIcon LoadIconFile(const QString& path);
