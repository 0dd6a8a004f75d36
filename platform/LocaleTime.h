// LocaleTime.h: the clock's texts in the user's locale.
#pragma once

#include <QDate>
#include <QLocale>
#include <QTime>

// The separator between hours and minutes, e.g. ":" for sv_SE and "." for fi_FI.
QString TimeSeparator(const QLocale& locale);

// Two-digit hour (00 to 23) and minute joined by the locale's separator.
QString ClockText(const QTime& time, const QLocale& locale);

// The locale's long date, e.g. "torsdag 17 december 2026".
QString LongDateText(const QDate& date, const QLocale& locale);
