// ReplayNumber.h: a seed or a step count given back to a randomised test to replay its run.
#pragma once

#include <QByteArray>
#include <QTest>

#include <optional>

// The unsigned 32-bit decimal number in the environment variable `name`, read whole; nullopt
// when it is unset. Anything else (a sign, letters, a number too large) fails the running test
// rather than replaying some other run, and leaves `refused` set.
inline std::optional<quint32> ReplayNumber(const char* name, bool& refused)
{
    refused = false;
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    const QByteArray text = qgetenv(name);
    bool digitsOnly = !text.isEmpty();
    for (char c : text)
        digitsOnly = digitsOnly && c >= '0' && c <= '9';
    bool ok = false;
    const quint32 value = digitsOnly ? text.toUInt(&ok, 10) : 0;
    if (!ok) {
        refused = true;
        const QByteArray message = QByteArray(name) + " is \"" + text + "\", not a number from 0 to 4294967295";
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        return std::nullopt;
    }
    return value;
}
