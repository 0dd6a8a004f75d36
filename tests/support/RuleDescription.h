// RuleDescription.h: the six rule settings as one line of text, for readable comparisons.
#pragma once

#include <QString>

inline QString DescribeRules(bool fill, bool hor, bool vert, bool dp, bool dm, int n)
{
    return QStringLiteral("fill %1 hor %2 vert %3 dp %4 dm %5 n %6")
        .arg(int(fill))
        .arg(int(hor))
        .arg(int(vert))
        .arg(int(dp))
        .arg(int(dm))
        .arg(n);
}
