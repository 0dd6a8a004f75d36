// LittleEndian.h: appending little-endian integers to file bytes.
#pragma once

#include <QByteArray>

inline void PutU16(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8 & 0xFF));
}

inline void PutU32(QByteArray& out, quint32 value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}
