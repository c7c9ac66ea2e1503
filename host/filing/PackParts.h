#pragma once

#include "PackFiles.h"
#include "PackRun.h"
#include "Param.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace kovra::host {

class FilingDatabase;
class PackRegistration;

// What the parts of a pack share while it is made. Each part adds what the
// parts after it read: the maps their summary rows, the check its column of
// those rows, the summary its bytes, the sums theirs, the register its rows.
struct PackContext {
    PackContext(const PackOptions &options, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers,
                FilingDatabase &database, const QDir &staging, const QString &target);
    ~PackContext();

    const PackOptions &options;
    const std::function<QWidget *()> &openScreen;
    WindowAnswerer &answers;
    FilingDatabase &database;
    QDir staging;   // where the parts write: the folder held by descriptor
    QString target; // the pack's folder, as messages name its files

    QList<QStringList> summaryRows; // resumo.csv's records, one per map
    // Each printed map's statement parameters as it ran, by the map's name:
    // its register reads the same records with them.
    QHash<QString, QList<data::Param>> mapParameters;
    // Which of its statements each printed map ran (BatchResult::kind).
    QHash<QString, QString> mapKinds;
    bool refused = false;           // a map's screen refused the options given
    QByteArray summary;             // resumo.csv as written
    QList<packfiles::Sum> sums;     // what SHA256SUMS says
    bool comparable = false;        // a map printed or had no rows
    std::unique_ptr<PackRegistration> registration; // inserted, not yet committed

    // A file of the pack in the staging folder, and as messages name it.
    QString path(const QString &name) const { return staging.filePath(name); }
    QString shown(const QString &name) const { return QDir(target).filePath(name); }
};

// What a part did. A part that fails keeps the pack from being put in place.
struct PartOutcome {
    bool ok = true;
    QString said;  // its line on standard error, its time added; empty: none
    QString error; // why it failed, as the pack's files are named; empty: its line said it
};

enum class PartTiming {
    Split,      // with KOVRA_TIMINGS=1 a line of its own: statements, pages, PDF
    AfterCheck, // counted in the time between the check and the sums
    Sums,       // the sums' time: the line of both follows it
    Own,        // with KOVRA_TIMINGS=1 a line of its own: statements and total
    None,
};

// One part of the pack: the files it writes into the staging folder and the
// function that writes them there, given what the parts before it produced.
struct PackPart {
    QString name;     // what the watchdog and the timing lines call it
    QStringList files;
    const BatchMap *map = nullptr; // a map's part: the maps after a failed one
                                   // still run, so that every map's fate is told
    PartTiming timing = PartTiming::None;
    std::function<PartOutcome(PackContext &)> write;
};

// The parts in the order they run.
const QList<PackPart> &packParts();

PackPart mapPart(const BatchMap &map); // PackMaps.cpp
PackPart checkPart();                  // PackCheck.cpp
PackPart filtersPart();                // PackSummary.cpp
PackPart summaryPart();                // PackSummary.cpp
PackPart coverPart();                  // PackSummary.cpp
PackPart registersPart();              // PackRegisters.cpp
PackPart sumsPart();                   // PackSums.cpp
PackPart registerPart();               // PackRegister.cpp

// The stock map's register, from its sources' CSVs in the staging folder
// (PackRegisters.cpp); whether the pack files one (the stock map printed
// with the screen's defaults).
bool stockRegisterOf(const PackContext &pack, QList<QStringList> *records, QString *error);
bool stockRegisterApplies(const PackContext &pack);

// "cannot write <the pack's file>: why".
PartOutcome cannotWrite(const PackContext &pack, const QString &name, const QString &why);

// Writes bytes at name in the staging folder through the file layer; the
// outcome names the pack's file when it cannot.
PartOutcome writePackFile(const PackContext &pack, const QString &name, const QByteArray &bytes);

// A failure whose message names a file of the staging folder names the
// pack's instead: "cannot write <file>: why" when it names none.
PartOutcome failedWriting(const PackContext &pack, const QString &name, QString error);

} // namespace kovra::host
