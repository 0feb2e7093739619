// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/takendate.h"

#include <QRegularExpression>

namespace {

// Year, then optional month, day, hour, minute, second; EXIF uses ':' in the date and a
// space before the time, XMP '-' and 'T'. Fractions of a second and a zone may follow.
const QRegularExpression &datePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{4})(?:[:-](\\d{2})(?:[:-](\\d{2})"
                       "(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d+)?)?)?)?)?"
                       "\\s*(?:Z|[+-]\\d{2}:?\\d{2})?\\s*$"));
    return pattern;
}

int part(const QRegularExpressionMatch &match, int group, int missing)
{
    const QString text = match.captured(group);
    return text.isEmpty() ? missing : text.toInt();
}

} // namespace

namespace TakenDate {

QDateTime parse(const QString &text)
{
    const QRegularExpressionMatch match = datePattern().match(text);
    if (!match.hasMatch())
        return {};
    const int year = part(match, 1, 0);
    const QDate date(year, part(match, 2, 1), part(match, 3, 1));
    const QTime time(part(match, 4, 0), part(match, 5, 0), part(match, 6, 0));
    if (year < 1 || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QDateTime firstValid(const QStringList &candidates)
{
    for (const QString &text : candidates) {
        const QDateTime when = parse(text);
        if (when.isValid())
            return when;
    }
    return {};
}

} // namespace TakenDate
