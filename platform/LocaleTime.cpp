// LocaleTime.cpp: Qt has no call for the time separator; the short time format holds it.
#include "LocaleTime.h"

QString TimeSeparator(const QLocale& locale)
{
    // The separator is whatever follows the hour field (h or H, maybe doubled). The first
    // non-letter would do for "HH:mm" but not where the AM/PM marker comes first ("AP h.mm").
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == '\'')
            quoted = !quoted;
        if (quoted || (c != 'h' && c != 'H'))
            continue;
        while (i + 1 < format.size() && format.at(i + 1) == c)
            ++i;
        if (i + 1 == format.size())
            break; // an hour without minutes
        // A literal right after the hour ("H'h'mm") counts by its first character.
        const qsizetype next = format.at(i + 1) == '\'' && i + 2 < format.size() ? i + 2 : i + 1;
        return QString(format.at(next));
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
