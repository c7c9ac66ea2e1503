#include "RunTimes.h"

#include <array>

namespace kovra::data {

namespace {

struct Clock {
    bool enabled = false;
    std::array<qint64, 3> spent{};
    QElapsedTimer since; // since the innermost open scope was last charged
    RunPhaseTimer *innermost = nullptr;
    RunPhase innermostPhase = RunPhase::Statement;
};

Clock &clock()
{
    static Clock c;
    return c;
}

// Charges the time since the last charge to the innermost open scope.
void chargeInnermost()
{
    Clock &c = clock();
    if (c.innermost)
        c.spent[size_t(c.innermostPhase)] += c.since.nsecsElapsed();
    c.since.start();
}

} // namespace

void setRunTimesEnabled(bool enabled)
{
    clock().enabled = enabled;
}

bool runTimesEnabled()
{
    return clock().enabled;
}

void resetRunTimes()
{
    clock().spent.fill(0);
    clock().since.start();
}

qint64 runTime(RunPhase phase)
{
    return clock().spent[size_t(phase)];
}

RunPhaseTimer::RunPhaseTimer(RunPhase phase)
    : phase_(phase)
{
    Clock &c = clock();
    if (!c.enabled)
        return;
    active_ = true;
    chargeInnermost();
    outer_ = c.innermost;
    c.innermost = this;
    c.innermostPhase = phase;
}

RunPhaseTimer::~RunPhaseTimer()
{
    if (!active_)
        return;
    Clock &c = clock();
    chargeInnermost();
    c.innermost = outer_;
    if (outer_)
        c.innermostPhase = outer_->phase_;
}

} // namespace kovra::data
