#pragma once

#include "BatchRun.h"
#include "DueDate.h"

#include <QDate>
#include <QString>

#include <functional>

class QWidget;

namespace kovra::host {

// The month's filing pack: every map batch mode knows, each on a freshly
// opened screen with the screen's default filters, one at a time, over the
// one connection. Each map writes DIR/<nn>-<map>.pdf and .csv (<nn> its
// number in the screen's run); DIR/resumo.csv tells per map what happened
// and when the maps are due.
//
// The pack is written into a new folder beside DIR (an unpredictable name,
// held by descriptor until the swap) and put in place only when it is
// complete: the files of the pack's own names that it wrote
// replace those in DIR, those it did not write are removed from DIR, and
// every other file in DIR stays as it was. An interrupted or failed pack
// leaves DIR as it was.
struct PackOptions {
    QString dir;
    double company = 1;
    QDate from;
    QDate to;
    double watchdogMinutes = 60;
    QDate due;                  // the maps' due date (from the settings' rule)
    DueRule dueRule;            // that rule, for the business days left on the cover
    QString timeZone;           // the plant's, for the cover's emission stamp
    QList<BatchAction> actions; // --set, --tick, --untick: applied on every map's screen
    // A second line per map on standard error: the time its statements,
    // its pages and its PDF took (KOVRA_TIMINGS=1).
    bool timings = false;
    // The host's connection, for the check of what the maps left out.
    void *hostHandle = nullptr;
};

// The map's number in the screen's run (1 slaughter ... 8 product listing).
int mapNumber(const BatchMap &map);

// The file name stem of a map in the pack: <nn>-<map>.
QString packStem(const BatchMap &map);

// Every name a pack may write into its folder, the files of its parts in
// the order they run: what a new pack puts in place or removes there.
QStringList packFileNames();

// The check of what the maps left out, written after the maps.
inline constexpr char kPackCheckStem[] = "09-conferencia";

// The summary's name, put in place last.
inline constexpr char kPackSummary[] = "resumo.csv";

// Runs the pack: its parts one after the other (PackParts.h), each into the
// staging folder under one watchdog, then the swap; openScreen opens a new
// screen (null when none opened).
// Status 0 when every map printed or had no rows, 2 when one was refused and
// none failed, 1 when one failed.
int runPack(const PackOptions &options, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers);
} // namespace kovra::host
