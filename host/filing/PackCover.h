#pragma once

#include "DueDate.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace kovra::report {
class Report;
}

namespace kovra::data {
class Database;
}

namespace kovra::host {

// The pack's cover, 00-capa.pdf: the plant, the period and its due date, one
// line per map with what the summary says of it and the totals of the rows
// it printed, and the month's slaughter day by day in two bar charts. Every
// figure comes from the files the pack has just written (the summary and the
// maps' CSVs): the cover never runs a map's statement again.

inline constexpr char kPackCoverStem[] = "00-capa";

// The main totals of one map's CSV, as the map's own report totals add them.
struct MapFigures {
    int rows = 0;
    bool hasHead = false; // the slaughter map counts head of cattle
    bool hasKg = false;   // every map but the product listing weighs
    double head = 0;
    double kg = 0;
    // Day by day, for a map whose rows carry their day (the slaughter map).
    QMap<QDate, double> headByDay;
    QMap<QDate, double> kgByDay;
};

// Reads the CSV a map of that pack name wrote. False with *error when it is
// no CSV or lacks a column the map's totals need.
bool mapFigures(const QString &map, const QByteArray &csv, MapFigures *figures, QString *error);

// One line of the cover.
struct CoverLine {
    QString map;       // the pack's name of the map
    QString outcome;   // as the summary words it
    QString message;   // what the screen said
    QString leftOut;   // the summary's count of movements left out (empty: none checked)
    bool printed = false; // the map wrote its files: the figures below hold
    MapFigures figures;
};

struct CoverData {
    QString plant; // the company's name
    QString sif;   // its inspection number
    QDate from;
    QDate to;
    QDate due;
    QDateTime emitted; // on the plant's clock
    int businessDaysLeft = 0;
    QList<CoverLine> lines; // in the pack's order
};

// Business days (Monday to Friday, the rule's holidays left out) after
// `today` up to and including `due`: 0 on the due date and after it.
int businessDaysLeft(const DueRule &rule, const QDate &today, const QDate &due);

// The plant's wall clock now, in the time zone the settings give it.
QDateTime plantClock(const QString &timeZone);

// The cover as a report of the engine, ready to paginate or to write.
// Shared, not unique: the cover's report keeps its rows beside the engine's
// Report, whose destructor is not virtual, and the shared pointer destroys
// the whole object it was made with.
std::shared_ptr<report::Report> coverReport(const CoverData &data);

// Writes the cover through the engine's PDF writer (archival when the pack
// asks for it), whole or not at all. False with *error otherwise.
bool writeCover(const CoverData &data, const QString &path, QString *error);

// What the pack knows when it makes the cover.
struct CoverInput {
    QString folder;          // where the maps' files and the summary were written
    QByteArray summary;      // resumo.csv as written
    data::Database *database = nullptr; // the filing's, for the plant's name and inspection number
    DueRule rule;
    QString timeZone;
};

// The title the pack's documents give a map of that pack name ("Mapa de
// Abate"); the name itself for one they do not know.
QString mapTitle(const QString &map);

// The company's name (its code when it has none) and inspection number, as
// the maps' headers show them. Throws what the data layer throws.
void readPlant(data::Database *database, double company, QString *plant, QString *sif);

// Reads the summary and the CSVs of the maps that printed, and the plant's
// register, and writes the cover at path. False with *error when any of it
// cannot be read or the PDF cannot be written.
bool writePackCover(const CoverInput &input, const QString &path, QString *error);

} // namespace kovra::host
