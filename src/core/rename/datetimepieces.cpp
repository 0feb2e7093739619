// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/datetimepieces.h"

namespace {

// Characters `from` and `from + 1` (counted from 1) of the text, as far as it has them.
QString cut(const QString &text, int from)
{
    // Formats the date and time pieces put into new names: the system ones as plain unpadded
    // numbers, the file ones cut two characters at a time from the "dd/MM/yy HH:mm:ss" text that
    // fileDateTimeText builds. mid clips past the end, so a text holding the date alone gives
    // empty time pieces.
    return text.mid(from - 1, 2);
}

QString plain(int value)
{
    return QString::number(value);
}

} // namespace

namespace DateTimePieces {

QString systemDate(const QDate &date)
{
    return u'(' + plain(date.day()) + plain(date.month()) + plain(date.year()) + u')';
}

QString systemTime(const QTime &time)
{
    return u'(' + plain(time.hour()) + plain(time.minute()) + plain(time.second()) + u')';
}

QString fileDateTimeText(const QDateTime &lastWrite)
{
    const QString date = lastWrite.date().toString(QStringLiteral("dd/MM/yy"));
    const QTime time = lastWrite.time();
    // Exactly midnight drops the time, so fileTime then cuts nothing: "05/03/01" gives "[]".
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
}

QString fileDate(const QString &text)
{
    // Offsets 1, 4 and 7 step over the slashes: "05/03/01" gives "[050301]".
    return u'[' + cut(text, 1) + cut(text, 4) + cut(text, 7) + u']';
}

QString fileTime(const QString &text)
{
    return u'[' + cut(text, 10) + cut(text, 13) + cut(text, 16) + u']';
}

QString fileDateAndTime(const QString &text)
{
    return fileDate(text) + fileTime(text);
}

} // namespace DateTimePieces
