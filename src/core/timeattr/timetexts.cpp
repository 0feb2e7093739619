// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeattr/timetexts.h"

#include <QDateTime>

namespace TimeTexts {

namespace {

// A whole number from 0 to `last`; -1 for anything else.
int wholeNumber(const QString &text, int last)
{
    // The input is trimmed and capped at four characters, so " 07 " gives 7 and "0007" passes. A
    // sign, an inner space or "24" as an hour gives -1.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 4)
        return -1;
    int value = 0;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= last ? value : -1;
}

QString dateAndTime(qint64 instant, const QTimeZone &zone)
{
    // The instant is converted on the zone's clocks, so the range reads in the same time as the
    // typed dates.
    return QDateTime::fromSecsSinceEpoch(instant, zone)
        .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

} // namespace

std::optional<QTime> timeOfDay(const QString &hour, const QString &minute, const QString &second)
{
    const int h = wholeNumber(hour, 23);
    const int m = wholeNumber(minute, 59);
    const int s = wholeNumber(second, 59);
    // If any one of the three texts is invalid, the whole time is refused.
    if (h < 0 || m < 0 || s < 0)
        return std::nullopt;
    return QTime(h, m, s);
}

QString composedText(const QString &dateText, const QString &hour, const QString &minute,
                     const QString &second)
{
    return dateText + u' ' + hour + u':' + minute + u':' + second;
}

QString displayText(const QString &dateText, const QString &hour, const QString &minute,
                    const QString &second)
{
    const std::optional<QTime> time = timeOfDay(hour, minute, second);
    // An invalid time is shown exactly as typed, through composedText.
    if (!time)
        return composedText(dateText, hour, minute, second);
    // A valid time is zero-padded: "9", "7", "3" give "09:07:03".
    return dateText + u' ' + time->toString(QStringLiteral("HH:mm:ss"));
}

QString unkeptText(const QString &fileName, qint64 earliest, qint64 latest, const QTimeZone &zone)
{
    QString text = QStringLiteral("Le disque de «\u00A0%1\u00A0» ne peut pas garder la date "
                                  "demandée")
                       .arg(fileName);
    // The range is added only when earliest does not come after latest; reversed bounds mean the
    // disk's limits are unknown.
    if (earliest <= latest)
        text += QStringLiteral("\u00A0: il ne garde que les dates du %1 au %2")
                    .arg(dateAndTime(earliest, zone), dateAndTime(latest, zone));
    return text + QStringLiteral(".\nCe fichier et les suivants gardent leurs dates.");
}

QString unchangedText(qint64 count)
{
    // The count is inserted as it is; "(s)" covers both one and several files.
    return QStringLiteral("%1 fichier(s) inchangé(s)\u00A0: lecture seule ou accès refusé")
        .arg(count);
}

} // namespace TimeTexts
