#pragma once

#include "BatchRun.h"
#include "PackFiles.h"

#include <QString>

#include <functional>

class QWidget;

namespace kovra::host {

// Exit status of --verify-pack when the pack's files are whole but the
// records changed after filing: a map run again today gives other rows.
inline constexpr int kRecordsChanged = 4;

// The SHA-256 of every file of a pack folder, for its SHA256SUMS: every
// plain file in it. False with *error when one cannot be read.
bool packSums(const QString &folder, QList<packfiles::Sum> *sums, QString *error);

// What --verify-pack checks before it reaches the database.
struct VerifyPlan {
    QString dir;
    packfiles::Summary summary;
    QStringList names; // the files SHA256SUMS covers
};

// Checks DIR's SHA256SUMS (every file it names is there and unchanged) and
// reads its resumo.csv. 0 when both hold; 2, with a message on standard
// error, for a folder that is no pack of this version (no sums file) or
// whose sums file or summary cannot be read; 1, naming the files, when a
// file is changed or missing.
int prepareVerify(const QString &dir, VerifyPlan *plan);

// Runs every map the summary says was printed (or had no rows) again, with
// the screen's default filters for the pack's company and period, and
// compares its rows with the filed CSV: one line per map on standard
// output. 0 all unchanged, kRecordsChanged when a map's rows changed, 1
// when a map could not be run.
int verifyPack(const VerifyPlan &plan, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers);

} // namespace kovra::host
