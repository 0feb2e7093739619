// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The date and time pieces that the name modes put into new names.
namespace DateTimePieces {

// "(" day month year ")" as plain numbers without leading zeros: 5 March 2001 gives "(532001)".
QString systemDate(const QDate &date);
// "(" hour minute second ")" likewise: 09:00:07 gives "(907)".
QString systemTime(const QTime &time);

// The file's last-write time as "dd/mm/yy hh:mm:ss", or "dd/mm/yy" alone at exactly midnight.
QString fileDateTimeText(const QDateTime &lastWrite);
// Pieces cut from that text by position; the time pieces are empty for a date alone.
QString fileDate(const QString &text);        // "[050301]"
QString fileTime(const QString &text);        // "[140530]"
QString fileDateAndTime(const QString &text); // "[050301][140530]"

} // namespace DateTimePieces
