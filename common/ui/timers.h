// The timers of the main windows.
#pragma once

#include <array>
#include <cstddef>

#include "common/core/driverbase.h"

class QObject;
class QTimer;

QTimer* namedTimer(QObject* parent, const char* name, int intervalMs);

// Starts or stops a timer to match `enabled`; a running timer keeps its phase.
void runTimer(QTimer* timer, bool enabled);

// The window's timers, listed in the order of the program's Timer enum,
// follow what the driver published.
template <class Timer, std::size_t N>
void followTimers(const std::array<QTimer*, N>& timers, const calc::TimerSet<Timer>& running)
{
    for (std::size_t i = 0; i < N; ++i)
        runTimer(timers[i], running.running(static_cast<Timer>(i)));
}
