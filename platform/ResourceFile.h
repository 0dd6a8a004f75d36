// ResourceFile.h: the one way the loaders read a picture file and say when they cannot.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The whole file or resource at `path`; nothing, with `error` set, when it cannot be opened.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString& error);

// One line on standard error: "pelvar: cannot read the <what> <path>: <why>".
void WarnUnreadable(const char* what, const QString& path, const QString& why);

// Reads `path` and hands its bytes to `decode(bytes, &error)`. When the file cannot be read
// or the decoder sets `error`, warns once and returns an empty value.
template <class Decode>
auto ReadOrWarn(const char* what, const QString& path, Decode decode)
{
    using Result = decltype(decode(QByteArray(), static_cast<QString*>(nullptr)));
    QString error;
    if (const std::optional<QByteArray> bytes = ReadWholeFile(path, error)) {
        Result result = decode(*bytes, &error);
        if (error.isEmpty())
            return result;
    }
    WarnUnreadable(what, path, error);
    return Result{};
}
