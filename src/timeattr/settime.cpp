#include "timeattr/settime.h"

#include <ctime>

namespace SetTime {

qint64 convheure(QDate date, QTime time)
{
    std::tm local{};
    local.tm_year = date.year() - 1900;
    local.tm_mon = date.month() - 1;
    local.tm_mday = date.day();
    local.tm_hour = time.hour();
    local.tm_min = time.minute();
    local.tm_sec = time.second();
    // The system decides whether summer time was in force on that date.
    local.tm_isdst = -1;
    return qint64(std::mktime(&local));
}

} // namespace SetTime
