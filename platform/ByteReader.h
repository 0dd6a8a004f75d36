// ByteReader.h: bounds-checked little-endian reads from the bytes of a resource file.
#pragma once

#include "Check.h"

#include <QByteArray>

#include <cstdint>

class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes) : data(bytes) {}

    qint64 size() const { return data.size(); }

    // Whether `length` bytes from `offset` lie inside the data; safe against any overflow.
    bool has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
    }

    // The reads assume has(offset, width) was checked; a read outside the data aborts.
    std::uint8_t u8(qint64 offset) const
    {
        Check(has(offset, 1), "a read inside the resource's bytes");
        return static_cast<std::uint8_t>(data[offset]);
    }
    std::uint16_t u16(qint64 offset) const { return std::uint16_t(u8(offset) | u8(offset + 1) << 8); }
    std::uint32_t u32(qint64 offset) const { return u16(offset) | std::uint32_t(u16(offset + 2)) << 16; }
    std::int32_t i32(qint64 offset) const { return static_cast<std::int32_t>(u32(offset)); }

    QByteArray slice(qint64 offset, qint64 length) const { return data.mid(offset, length); }

private:
    const QByteArray& data;
};
