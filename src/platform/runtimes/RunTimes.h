#pragma once

#include "RunTimesExport.h"

#include <QElapsedTimer>

namespace kovra::data {

// Where a run's time goes, for a caller that asks (the host's opt-in
// timings of the filing pack): running statements, making a report's pages
// and writing its output. A shared library of its own, below the data
// layer and the report engine, so that both charge it and the host and the
// module share one timer. Off until switched on; then each
// statement and each page costs two clock reads. GUI thread only.
enum class RunPhase { Statement, Pages, Output };

KOVRA_RUNTIMES_EXPORT void setRunTimesEnabled(bool enabled);
KOVRA_RUNTIMES_EXPORT bool runTimesEnabled();
// Zeroes every phase.
KOVRA_RUNTIMES_EXPORT void resetRunTimes();
// Nanoseconds spent in the phase since the last reset.
KOVRA_RUNTIMES_EXPORT qint64 runTime(RunPhase phase);

// Charges the time of its scope to a phase. Scopes nest: an inner phase's
// time is not charged to the outer one too (a report's before-print
// statements count as statements, not pages).
class KOVRA_RUNTIMES_EXPORT RunPhaseTimer {
public:
    explicit RunPhaseTimer(RunPhase phase);
    ~RunPhaseTimer();
    RunPhaseTimer(const RunPhaseTimer &) = delete;
    RunPhaseTimer &operator=(const RunPhaseTimer &) = delete;

private:
    bool active_ = false;
    RunPhase phase_;
    RunPhaseTimer *outer_ = nullptr;
};

} // namespace kovra::data
