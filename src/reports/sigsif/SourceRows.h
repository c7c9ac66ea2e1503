#pragma once

// The rows the stock map takes from its five sources, kept across the
// screens of one filing pack: the pack runs every map on a screen of its
// own, all with the screen's defaults, so the stock map's sources are the
// statements the maps before it have just run. Their rows are kept under the
// statement's exact text and bound values and handed to the stock map
// instead of a second run. Only a pack switches this on (the application's
// property kSourceReuseProperty, set by the host around its maps); a single
// click on the screen never keeps nor reuses anything.

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace kovra::data {
class Query;
}

namespace kovra::sigsif {

// A true value on the application object switches the reuse on.
inline constexpr char kSourceReuseProperty[] = "kovraReuseSourceRows";

// One row of a source as the stock map's work table takes it (the weight
// before the sales' sign).
struct StockSourceRow {
    QDate date;
    double category = 0;
    QString description;
    double sif = 0;
    QString sifDescription;
    QString edible;
    double weight = 0;
};
using StockSourceRows = std::vector<StockSourceRow>;

namespace sourcerows {

bool enabled();
// What identifies a run of the statement: its text as sent and each
// parameter's name, type and value.
QString keyOf(const data::Query &q);
// The rows of an open source, the date read from dateField. Throws
// DatabaseError when a column is missing.
StockSourceRows read(data::Query &q, const char *dateField);
// Kept for the rest of the pack (an empty result too). Does nothing while
// the reuse is off.
void remember(const QString &key, std::shared_ptr<const StockSourceRows> rows);
// The rows kept under that key, or null. Always null while the reuse is off
// (and whatever was kept is dropped then).
std::shared_ptr<const StockSourceRows> find(const QString &key);
// How many sources were served from kept rows since the process started.
int reuseCount();

} // namespace sourcerows
} // namespace kovra::sigsif
