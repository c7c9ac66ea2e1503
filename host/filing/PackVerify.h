#pragma once

#include "BatchRun.h"
#include "PackFiles.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kovra::host {

// Exit status of --verify-pack when the pack's files are whole but the
// records changed after filing: a map run again today gives other rows.
inline constexpr int kRecordsChanged = 4;

// The SHA-256 of every file of a pack folder, for its SHA256SUMS: every
// plain file in it. False with *error when one cannot be read.
bool packSums(const QString &folder, QList<packfiles::Sum> *sums, QString *error);

// What the verify holds from its first read to its last comparison: the
// pack folder locked shared (a pack waits to put itself in place there, and
// a verify waits for a pack doing so), and a private folder with a copy of
// every file the sums name, made as they were hashed: what is compared is
// what was checked, whatever happens to the folder meanwhile.
struct VerifyHold;

// What --verify-pack checks before it reaches the database.
struct VerifyPlan {
    QString dir;
    packfiles::Summary summary;
    QStringList names;     // the files SHA256SUMS covers
    QList<packfiles::MapActions> filters; // filtros.csv's (none in a pack of an earlier version)
    QByteArray sumsDigest; // SHA-256 of SHA256SUMS as read
    std::shared_ptr<VerifyHold> hold;
    // Set once the host is connected: the register is read through it, and
    // its moments are shown on the plant's clock.
    void *hostHandle = nullptr;
    QString timeZone;
    // --corrections: the PDF of what to correct (its CSV beside it), written
    // outside the pack's folder; empty: none.
    QString corrections;
    // How long the check of the sums and the copies took (KOVRA_TIMINGS=1:
    // the verify's line of timings adds it).
    qint64 preparedNs = 0;
};

// Locks DIR, checks its SHA256SUMS (every file it names is there and
// unchanged, copied as it is hashed), reads its resumo.csv, and checks that
// the sums cover every file the summary and the pack's own names say the
// pack holds. 0 when all holds; 2, with a message on standard error, for a
// folder that is no pack of this version (no sums file) or whose sums file
// or summary cannot be read; 1, naming the files, when a file is changed,
// missing or not covered by the sums.
int prepareVerify(const QString &dir, VerifyPlan *plan);

// Checks that the sums are those of a pack registered for the pack's
// company and period (status 1 when not: "não é nenhum pacote
// registrado"), then runs every map the summary says was printed (or had
// no rows) again, with the actions filtros.csv recorded for it (the
// screen's defaults for a pack without that file) for the pack's company and
// period, and compares its rows with the filed CSV: one line per map on
// standard output. 0 all unchanged, kRecordsChanged when a map's rows
// changed, 1 when a map could not be run or none could be compared. A map
// that changed and has its register in the pack has the records that changed
// named after its rows. With plan.corrections, the rows and records to
// correct are written there once every map was compared (status 1 when
// they cannot be; none when a map could not be).
// Whether the sums read are those of a pack registered for its company and
// period; a line on standard output either way. False when not, or when the
// register cannot be read.
bool packRegistered(const VerifyPlan &plan);

// A file of the pack as it was when its sums were checked (the verify's
// copy). False with *error when the sums do not cover it or it cannot be read.
bool filedFile(const VerifyPlan &plan, const QString &name, QByteArray *bytes, QString *error);

// The map run again as the pack made it (its company, period and recorded
// actions), its CSV's bytes in *csv and, given, the parameters its statement
// ran with in *parameters: the batch status (BatchPrinted, BatchNoRows, or a
// failure with the screen's words in *message).
int runMapAgain(const VerifyPlan &plan, const QString &map, const std::function<QWidget *()> &openScreen,
                WindowAnswerer &answers, QByteArray *csv, QString *message, QList<data::Param> *parameters = nullptr,
                QString *kind = nullptr);

int verifyPack(const VerifyPlan &plan, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers);

} // namespace kovra::host
