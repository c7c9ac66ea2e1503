#pragma once

#include "PackVerify.h"
#include "SampleLines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kovra::host::sample {

// Exit status of a sample in which a line's records no longer agree with
// what was filed: the verify's.
inline constexpr int kSampleDiffers = kRecordsChanged;

struct SampleOptions {
    QString out;         // the folder the document goes into
    double company = 1;
    Quarter quarter;
    QStringList packs;   // the quarter's three monthly packs
    int days = 10;
    bool seedGiven = false;
    quint64 seed = 0;
    QList<QDate> dates;  // given instead of a draw
    QDate month;         // the other maps' month; invalid: the quarter's first
};

// The packs read and checked before the database is reached, held until
// the sample is done (each pack's folder locked shared, its files as
// checked).
struct SamplePlan {
    SampleOptions options;
    QList<VerifyPlan> packs; // in the quarter's order of months
    void *hostHandle = nullptr;
    QString timeZone;
};

// Checks the options and the packs: status 2, with a message on standard
// error, for an OUT that cannot take the document, a month or a date
// outside the quarter, or packs that are not the company's three months of
// it; 1 for a pack missing or not whole (its sums).
int prepareSample(const SampleOptions &options, SamplePlan *plan);

// Checks each pack against the filing register (1 when one is not
// registered), draws the days, sets every sampled line beside its records
// now and writes OUT/amostra-<q>-<aaaa>.pdf and .csv, and OUT/SHA256SUMS
// over both. 0 when every line agrees, kSampleDiffers when one differs, 1
// when a map or its register could not be read now or a file not written.
int runSample(SamplePlan &plan, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers);

} // namespace kovra::host::sample
