#include "rename/runningnumber.h"

#include <limits>

namespace {

bool parse(const QString &text, qint64 *value)
{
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
    qint64 value = 0;
    if (steps <= 0)
        return text;
    if (!parse(text, &value) || value > std::numeric_limits<qint64>::max() - steps)
        return text;
    return QString::number(value + steps);
}

} // namespace RunningNumber
