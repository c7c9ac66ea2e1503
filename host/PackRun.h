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
struct PackOptions {
    QString dir;
    double company = 1;
    QDate from;
    QDate to;
    double watchdogMinutes = 60;
    DueRule dueRule = DueRule::brazil();
    // A second line per map on standard error: the time its statements,
    // its pages and its PDF took (KOVRA_TIMINGS=1).
    bool timings = false;
};

// The map's number in the screen's run (1 slaughter ... 8 product listing).
int mapNumber(const BatchMap &map);

// Runs the pack; openScreen opens a new screen (null when none opened).
// Status 0 when every map printed or had no rows, 2 when one was refused and
// none failed, 1 when one failed.
int runPack(const PackOptions &options, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers);

// Ends the program with status 1 and a message when a map runs longer than
// its limit (its temporaries removed first).
class Watchdog {
public:
    explicit Watchdog(double minutes);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;
    void start(const QString &what);
    void stop();

private:
    double minutes_;
};

} // namespace kovra::host
