// LocaleTime.cpp: Qt has no call for the time separator; the short time format holds it.
#include "LocaleTime.h"

QString TimeSeparator(const QLocale& locale)
{
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != '\'')
            return QString(c);
    }
    return QStringLiteral(":");
}

QString ClockText(const QTime& time, const QLocale& locale)
{
    return QStringLiteral("%1%2%3")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(TimeSeparator(locale))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

QString LongDateText(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, QLocale::LongFormat);
}
