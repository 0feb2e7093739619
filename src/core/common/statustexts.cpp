// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/statustexts.h"

namespace StatusTexts {

QString fileCount(qint64 count)
{
    // QString::number prints without digit grouping, so 1234 stays "1234".
    return QString::number(count) + QStringLiteral(" fichier(s)");
}

QString totalSize(qint64 bytes)
{
    return QStringLiteral("Taille : ") + QString::number(bytes) + QStringLiteral(" Octet(s)");
}

QString selectedSize(qint64 bytes)
{
    return QStringLiteral("Select. : ") + QString::number(bytes) + QStringLiteral(" Octet(s)");
}

QString selectionCount(qint64 selected, qint64 all)
{
    return QString::number(selected) + QStringLiteral(" sur ") + QString::number(all) +
           QStringLiteral(" fichiers ");
}

namespace {

// The locale's short time format with seconds: short formats usually stop at the minutes, so
// seconds are put right after them, with the separator the locale puts before the minutes.
QString timeFormatWithSeconds(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (format.contains(u's'))
        return format;
    const qsizetype minutes = format.indexOf(QStringLiteral("mm"));
    // With no "mm" there is no place to follow, so ":ss" goes at the end.
    if (minutes < 0)
        return format + QStringLiteral(":ss");
    // end moves past the whole run of 'm' that starts at the first "mm", so the seconds go after
    // all of the minutes.
    qsizetype end = minutes;
    while (end < format.size() && format[end] == u'm')
        ++end;
    qsizetype separatorStart = minutes;
    // Walks back over the characters before the minutes until an hour letter, a minute letter or a
    // quote: for "HH.mm" the separator is ".", and the result is "HH.mm.ss".
    while (separatorStart > 0 && !QStringLiteral("hHm'").contains(format[separatorStart - 1]))
        --separatorStart;
    QString separator = format.mid(separatorStart, minutes - separatorStart);
    // Nothing lies between the hour and minute letters, as in "HHmm", so ":" is used, giving
    // "HHmm:ss".
    if (separator.isEmpty())
        separator = QStringLiteral(":");
    format.insert(end, separator + QStringLiteral("ss"));
    return format;
}

} // namespace

QString fileDateTime(const QDateTime &when, const QLocale &locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    const QTime time = when.time();
    // Only an exact midnight is left off; 00:00:01 still shows its time.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + u' ' + locale.toString(time, timeFormatWithSeconds(locale));
}

} // namespace StatusTexts
