// XSettingsData.cpp: the property's layout, walked with a bounds check before every read.
//
// Header: byte order (1 byte: 0 least significant byte first, 1 most significant first),
// 3 unused, serial (4), number of settings (4). Each setting: type (1: 0 integer, 1 string,
// 2 colour), 1 unused, name length (2), the name padded to a multiple of 4, the serial of
// its last change (4), then the value: an integer is 4 signed bytes; a string is its length
// (4) and its bytes padded to a multiple of 4; a colour is red, blue, green and alpha, 2
// bytes each, in that order.
#include "XSettingsData.h"

#include "Check.h"

#include <cstdint>

namespace {

enum : std::uint8_t { TypeInteger = 0, TypeString = 1, TypeColor = 2 };

class Reader {
public:
    Reader(const QByteArray& bytes, bool mostSignificantFirst)
        : m_bytes(bytes)
        , m_msbFirst(mostSignificantFirst)
    {
    }

    bool has(qint64 length) const { return length >= 0 && length <= m_bytes.size() - m_at; }

    // Each read assumes has(width) was asked; a read past the end aborts.
    std::uint8_t u8()
    {
        Check(has(1), "a read inside the settings property");
        return static_cast<std::uint8_t>(m_bytes[m_at++]);
    }
    std::uint16_t u16()
    {
        const std::uint16_t first = u8();
        const std::uint16_t second = u8();
        return m_msbFirst ? std::uint16_t(first << 8 | second) : std::uint16_t(second << 8 | first);
    }
    std::uint32_t u32()
    {
        const std::uint32_t first = u16();
        const std::uint32_t second = u16();
        return m_msbFirst ? first << 16 | second : second << 16 | first;
    }
    QByteArray take(qint64 length)
    {
        const QByteArray part = m_bytes.mid(m_at, length);
        m_at += length;
        return part;
    }
    void skip(qint64 length) { m_at += length; }

private:
    const QByteArray& m_bytes;
    bool m_msbFirst;
    qint64 m_at = 0;
};

constexpr qint64 padded(qint64 length)
{
    return (length + 3) / 4 * 4;
}

std::optional<QVariant> readValue(Reader& in, std::uint8_t type)
{
    switch (type) {
    case TypeInteger:
        if (!in.has(4))
            return std::nullopt;
        return QVariant(static_cast<int>(static_cast<std::int32_t>(in.u32())));
    case TypeString: {
        if (!in.has(4))
            return std::nullopt;
        const qint64 length = in.u32();
        if (!in.has(padded(length)))
            return std::nullopt;
        const QByteArray text = in.take(length);
        in.skip(padded(length) - length);
        return QVariant(text);
    }
    case TypeColor: {
        if (!in.has(8))
            return std::nullopt;
        const std::uint16_t red = in.u16();
        const std::uint16_t blue = in.u16();
        const std::uint16_t green = in.u16();
        const std::uint16_t alpha = in.u16();
        return QVariant(QColor::fromRgba64(red, green, blue, alpha));
    }
    default: return std::nullopt; // an unknown type: its length is unknown too
    }
}

} // namespace

std::optional<int> XSettingsData::Integer(const QByteArray& name) const
{
    const QVariant value = settings.value(name);
    if (value.typeId() != QMetaType::Int)
        return std::nullopt;
    return value.toInt();
}

std::optional<QByteArray> XSettingsData::String(const QByteArray& name) const
{
    const QVariant value = settings.value(name);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<XSettingsData> ParseXSettings(const QByteArray& bytes)
{
    if (bytes.size() < 12)
        return std::nullopt;
    const char order = bytes[0];
    if (order != 0 && order != 1)
        return std::nullopt;
    Reader in(bytes, order == 1);
    in.skip(4);
    XSettingsData data;
    data.serial = in.u32();
    const std::uint32_t count = in.u32();
    // The count comes from the property: every setting takes at least 12 bytes, so a count
    // the bytes cannot hold ends at the first missing one, whatever its size.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.has(4))
            return std::nullopt;
        const std::uint8_t type = in.u8();
        in.skip(1);
        const qint64 nameLength = in.u16();
        if (!in.has(padded(nameLength)))
            return std::nullopt;
        const QByteArray name = in.take(nameLength);
        in.skip(padded(nameLength) - nameLength);
        if (!in.has(4))
            return std::nullopt;
        in.skip(4); // the serial of the setting's last change
        const std::optional<QVariant> value = readValue(in, type);
        if (!value)
            return std::nullopt;
        data.settings.insert(name, *value);
    }
    return data;
}
