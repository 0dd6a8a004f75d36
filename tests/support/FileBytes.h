// FileBytes.h: reading a file whole and picking integers out of its bytes in the tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline unsigned Byte(const QByteArray& bytes, qsizetype at)
{
    return static_cast<unsigned char>(bytes.at(at));
}
inline unsigned U16(const QByteArray& bytes, qsizetype at)
{
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}
inline quint32 U32(const QByteArray& bytes, qsizetype at)
{
    return U16(bytes, at) | quint32(U16(bytes, at + 2)) << 16;
}
inline unsigned BigU16(const QByteArray& bytes, qsizetype at)
{
    return Byte(bytes, at) << 8 | Byte(bytes, at + 1);
}
inline quint32 BigU32(const QByteArray& bytes, qsizetype at)
{
    return quint32(BigU16(bytes, at)) << 16 | BigU16(bytes, at + 2);
}

// A copy of `bytes` with `count` bytes from `at` replaced by `value`, little-endian.
inline QByteArray Patched(QByteArray bytes, qsizetype at, quint32 value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = char(value >> (8 * i) & 0xFF);
    return bytes;
}
