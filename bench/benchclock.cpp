/*
 * Returns the same fixed moment on every call, whenever the benchmarks run.
 */
#include "benchclock.h"

QDateTime BenchClock::now() const
{
    return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7));
}
