// XSettingsData.h: the settings an X desktop publishes to every program (XSETTINGS), read
// from the bytes of the settings manager's window property.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QVariant>

#include <optional>

// One reading of the property: its serial, which the manager raises with every change, and
// each setting by name. An integer is an int, a string a QByteArray (UTF-8), a colour a QColor.
struct XSettingsData {
    quint32 serial = 0;
    QHash<QByteArray, QVariant> settings;

    // The integer setting `name`, when there is one of that type.
    std::optional<int> Integer(const QByteArray& name) const;
    // The string setting `name`, when there is one of that type.
    std::optional<QByteArray> String(const QByteArray& name) const;
};

// The property's bytes, read in the byte order they declare. Anything that does not add up
// (an unknown byte order or type, a length that runs past the end) refuses the whole
// property: a half-read one could hand out a value from the wrong place.
std::optional<XSettingsData> ParseXSettings(const QByteArray& bytes);
