// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/systemclock.h"

// Local time, as QDateTime::currentDateTime gives it.
QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}
