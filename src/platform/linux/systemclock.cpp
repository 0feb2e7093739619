#include "platform/linux/systemclock.h"

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}
