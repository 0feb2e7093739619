// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QtGlobal>
#include <QTime>
#include <QTimeZone>

// Conversion of a local date and time into a file time, and the check of a time read back.
namespace SetTime {

// The file time, in whole seconds since 1 January 1970 UTC, of a date and time on the clocks of
// `zone`, converted with the offset in force there on that date, so that every tool shows
// afterwards the time that was typed. A time the clocks skipped (they were put forward) is read
// with the offset in force before the change, which moves it forward by the length of the gap; a
// time that occurs twice is taken at its first occurrence. Milliseconds are dropped.
qint64 toFileTime(QDate date, QTime time, const QTimeZone &zone);

enum class Stamp { LastAccess, LastWrite };

// True when a disk kept the time asked: read back as asked, or rounded down by less than the
// coarsest step a Linux file system keeps for that time (FAT keeps the last write to 2 seconds
// and the last access to the day). A disk clamps a time it cannot hold to its first or last
// date, which moves it further or forward.
bool kept(Stamp stamp, qint64 asked, qint64 readBack);

} // namespace SetTime
