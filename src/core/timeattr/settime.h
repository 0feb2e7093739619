#pragma once

#include <QDate>
#include <QtGlobal>
#include <QTime>

// Conversion of a local date and time into a file time.
namespace SetTime {

// The file time, in whole seconds since 1 January 1970 UTC, of a local date and time,
// converted with the offset in force on that date (daylight saving or not), so that every
// tool shows afterwards the time that was typed. A time skipped by the change to summer time
// is moved forward by the skipped hour; a time that occurs twice is taken at its first
// occurrence. Milliseconds are dropped.
qint64 toFileTime(QDate date, QTime time);

} // namespace SetTime
