// ResourceFile.cpp: reading a loader's file whole, and the warning when it cannot be read.
#include "ResourceFile.h"

#include <QFile>

std::optional<QByteArray> ReadWholeFile(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

void WarnUnreadable(const char* what, const QString& path, const QString& why)
{
    qWarning("pelvar: cannot read the %s %s: %s", what, qPrintable(path), qPrintable(why));
}
