// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/runningnumber.h"

#include <limits>

namespace {

bool parse(const QString &text, qint64 *value)
{
    // Plain digits, as the running number nearly always is, are read without the general
    // parser's copies; 18 digits cannot overflow.
    if (!text.isEmpty() && text.size() <= 18) {
        qint64 digits = 0;
        qsizetype i = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            digits = digits * 10 + (text[i].unicode() - u'0');
        if (i == text.size()) {
            *value = digits;
            return true;
        }
    }
    bool ok = false;
    // Surrounding spaces and a sign are part of a number as it is typed.
    *value = text.trimmed().toLongLong(&ok, 10);
    return ok;
}

} // namespace

namespace RunningNumber {

bool increment(QString &text)
{
    qint64 value = 0;
    if (!parse(text, &value) || value == std::numeric_limits<qint64>::max())
        return false;
    text = QString::number(value + 1);
    return true;
}

QString advanced(const QString &text, qint64 steps)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    if (steps <= 0 || !parse(text, &value) || value == largest)
        return text;
    // The increments stop at the largest number.
    return QString::number(value > largest - steps ? largest : value + steps);
}

} // namespace RunningNumber
