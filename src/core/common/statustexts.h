// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Texts of the status bar panels.
namespace StatusTexts {

QString fileCount(qint64 count);                     // "12 fichier(s)"
QString totalSize(qint64 bytes);                     // "Taille : 1234 Octet(s)"
QString selectedSize(qint64 bytes);                  // "Select. : 1234 Octet(s)"
QString selectionCount(qint64 selected, qint64 all); // "3 sur 12 fichiers "

// Panel 5: the date in the locale's short date format, a space and the time with hours,
// minutes and seconds in the locale's time format; a time of exactly 00:00:00 is left off.
QString fileDateTime(const QDateTime &when, const QLocale &locale);

} // namespace StatusTexts
