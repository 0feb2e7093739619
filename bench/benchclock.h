#pragma once

#include "platform/clock.h"

// A clock stopped at one moment: the benchmarks must not depend on when they run.
class BenchClock : public Clock
{
public:
    QDateTime now() const override;
};
