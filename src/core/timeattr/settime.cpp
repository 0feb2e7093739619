#include "core/timeattr/settime.h"

#include <ctime>

namespace SetTime {

namespace {

std::tm wallTime(QDate date, QTime time, int isDst)
{
    std::tm local{};
    local.tm_year = date.year() - 1900;
    local.tm_mon = date.month() - 1;
    local.tm_mday = date.day();
    local.tm_hour = time.hour();
    local.tm_min = time.minute();
    local.tm_sec = time.second();
    local.tm_isdst = isDst;
    return local;
}

// The instant the wall time names when summer time is (isDst 1) or is not (0) in force;
// false when that reading does not occur on that date.
bool instantWith(QDate date, QTime time, int isDst, std::time_t *instant)
{
    std::tm local = wallTime(date, time, isDst);
    *instant = std::mktime(&local);
    std::tm back{};
    return ::localtime_r(instant, &back) && back.tm_isdst == isDst && back.tm_hour == time.hour() &&
           back.tm_min == time.minute() && back.tm_mday == date.day();
}

} // namespace

qint64 toFileTime(QDate date, QTime time)
{
    // The C library picks either reading of an ambiguous time depending on its last call: try
    // both, so that the choice is always the same.
    std::time_t standard = 0, summer = 0;
    const bool isStandard = instantWith(date, time, 0, &standard);
    const bool isSummer = instantWith(date, time, 1, &summer);
    if (isStandard && isSummer)
        return qMin(standard, summer);
    if (isStandard != isSummer)
        return isStandard ? standard : summer;
    // Skipped by the change to summer time: read with the offset in force before it, which
    // shows the same wall time an hour later.
    if (standard != -1 && summer != -1)
        return qMax(standard, summer);
    std::tm local = wallTime(date, time, -1);
    return qint64(std::mktime(&local));
}

} // namespace SetTime
