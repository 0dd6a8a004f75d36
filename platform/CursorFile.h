// CursorFile.h: monochrome Windows pointer files (.cur) read into QCursor.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QString>

#include <optional>

// Reads the first picture of a pointer file: 1 bit per pixel with its AND and XOR masks,
// a black-and-white palette and the hotspot. A damaged or unsupported file gives no
// pointer and the reason in `error`. Needs a QGuiApplication, as every QCursor does.
std::optional<QCursor> DecodeCursor(const QByteArray& data, QString* error = nullptr);
