// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

// The clock, read through this seam so tests can fix or step it.
class Clock
{
public:
    virtual ~Clock();
    virtual QDateTime now() const = 0; // local date and time
};
