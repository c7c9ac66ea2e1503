#include "PackParts.h"

#include "Messages.h"

#include <QCoreApplication>

namespace kovra::host {

namespace {

packfiles::Outcome outcomeOf(BatchStatus status)
{
    switch (status) {
    case BatchPrinted:
        return packfiles::Outcome::Printed;
    case BatchNoRows:
        return packfiles::Outcome::NoRows;
    case BatchRefused:
        return packfiles::Outcome::Refused;
    case BatchFailed:
        break;
    }
    return packfiles::Outcome::Failed;
}

// Runs the map on a freshly opened screen with the screen's default filters
// and the pack's actions; its summary row follows what the screen did.
PartOutcome runMap(PackContext &pack, const BatchMap &map)
{
    const PackOptions &options = pack.options;
    const QString stem = packStem(map);
    BatchOptions batch;
    batch.map = map.name;
    batch.company = options.company;
    batch.from = options.from;
    batch.to = options.to;
    batch.actions = options.actions;
    batch.final = false;
    batch.pdf = pack.staging.absoluteFilePath(stem + QStringLiteral(".pdf"));
    batch.csv = pack.staging.absoluteFilePath(stem + QStringLiteral(".csv"));
    batch.pdfShown = pack.shown(stem + QStringLiteral(".pdf"));
    batch.csvShown = pack.shown(stem + QStringLiteral(".csv"));
    const BatchResult result = runOnNewScreen(pack.openScreen, batch, pack.answers);
    pack.refused = pack.refused || result.status == BatchRefused;
    const bool printed = result.status == BatchPrinted;
    if (printed)
        pack.mapParameters.insert(map.name, result.parameters);
    if (printed)
        pack.mapKinds.insert(map.name, result.kind);
    const QString files = printed ? stem + QStringLiteral(".pdf ") + stem + QStringLiteral(".csv") : QString();
    const QString outcome = packfiles::outcomeWord(outcomeOf(result.status));
    const auto date = [](const QDate &day) { return day.toString(QStringLiteral("dd/MM/yyyy")); };
    pack.summaryRows << QStringList{map.name, outcome, printed && result.rows >= 0 ? QString::number(result.rows) : QString(),
                                    files, oneLine(result.message), date(options.due),
                                    QString::number(options.company, 'f', 0), date(options.from), date(options.to)};
    PartOutcome part;
    // A failed map (the database, a file, the watchdog) makes a pack that is
    // not the month's: the earlier one stays. A refusal is the screen's
    // answer to the options given, and the summary says so.
    part.ok = result.status != BatchFailed;
    // The summary's word, in the user's language.
    part.said = QCoreApplication::translate("PackRun", "%1: %2%3")
                    .arg(stem, QCoreApplication::translate("PackRun", outcome.toUtf8().constData()),
                         !printed || result.rows < 0 ? QString()
                         : result.rows == 1          ? QCoreApplication::translate("PackRun", ", 1 linha")
                                                     : QCoreApplication::translate("PackRun", ", %1 linhas").arg(result.rows));
    return part;
}

} // namespace

int mapNumber(const BatchMap &map)
{
    static const char *const reports[] = {"ppRelAbate",   "ppRelRecEst",   "ppRelRecImp",  "ppRelVendEst",
                                          "ppRelVendInt", "ppRelMapaProd", "ppRelMapaEst", "ppVerificaProd"};
    for (int i = 0; i < 8; ++i)
        if (map.report == QLatin1String(reports[i]))
            return i + 1;
    return 0;
}

QString packStem(const BatchMap &map)
{
    return QStringLiteral("%1-%2").arg(mapNumber(map), 2, 10, QLatin1Char('0')).arg(map.name);
}

PackPart mapPart(const BatchMap &map)
{
    const QString stem = packStem(map);
    return {stem, {stem + QStringLiteral(".pdf"), stem + QStringLiteral(".csv")}, &map, PartTiming::Split,
            [map = &map](PackContext &pack) { return runMap(pack, *map); }};
}

} // namespace kovra::host
