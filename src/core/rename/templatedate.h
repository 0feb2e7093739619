// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

// FORMAT of the date tokens, parsed once: AAAA year, MM month, JJ day, hh hour, mm minute,
// ss second, any other character as it is.
struct DatePiece
{
    char16_t code = 0; // u'A' year, u'M', u'J', u'h', u'm', u's'; 0: `text` as it is
    QString text;
};

std::vector<DatePiece> parseDateFormat(const QString &format);

// Appends the date and time as the pieces write them. Decomposes `when` once: a time given as
// a UTC QDateTime that holds a wall-clock time costs no time zone lookup.
void appendDate(QString *out, const std::vector<DatePiece> &pieces, const QDateTime &when);

// `value` (0 to 9999) with leading zeros up to `width` digits (at most 4).
void appendDigits(QString *out, int value, int width);
