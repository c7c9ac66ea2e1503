#pragma once

#include "DataExport.h"

#include <QElapsedTimer>

namespace kovra::data {

// Where a run's time goes, for a caller that asks (the host's opt-in
// timings of the filing pack): running statements, making a report's pages
// and writing its output. Kept in the data layer because it is the one
// library the host and the module share. Off until switched on; then each
// statement and each page costs two clock reads. GUI thread only.
enum class RunPhase { Statement, Pages, Output };

KOVRA_DATA_EXPORT void setRunTimesEnabled(bool enabled);
KOVRA_DATA_EXPORT bool runTimesEnabled();
// Zeroes every phase.
KOVRA_DATA_EXPORT void resetRunTimes();
// Nanoseconds spent in the phase since the last reset.
KOVRA_DATA_EXPORT qint64 runTime(RunPhase phase);

// Charges the time of its scope to a phase. Scopes nest: an inner phase's
// time is not charged to the outer one too (a report's before-print
// statements count as statements, not pages).
class KOVRA_DATA_EXPORT RunPhaseTimer {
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
