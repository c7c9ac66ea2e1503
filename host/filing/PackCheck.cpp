#include "PackParts.h"

#include "FilingDatabase.h"
#include "LeftOutCheck.h"
#include "PackCover.h"

#include <QCoreApplication>

#include <exception>

namespace kovra::host {

namespace {

// What the maps left out: its own read-only statements, after the maps, so
// it never changes what they print. Its count of each map's records goes on
// the map's summary row. Records left out are no failure; a check that
// cannot run or be written is.
PartOutcome runCheck(PackContext &pack)
{
    const PackOptions &options = pack.options;
    const QString stem = QString::fromLatin1(kPackCheckStem);
    const QString csv = stem + QStringLiteral(".csv");
    const QString pdf = stem + QStringLiteral(".pdf");
    QString error;
    int leftOut = 0;
    try {
        const LeftOutCheck check = LeftOutCheck::run(pack.database.database(), options.company, options.from, options.to);
        if (PartOutcome written = writePackFile(pack, csv, check.csvBytes()); !written.ok)
            error = written.error;
        else if (!check.writePdf(pack.path(pdf), &error, [zone = options.timeZone] { return plantClock(zone); }))
            // The message names the pack's folder, not the one it is made in.
            error.replace(pack.path(pdf), pack.shown(pdf));
        else {
            leftOut = check.total();
            for (QStringList &row : pack.summaryRows) {
                const LeftOutMap *checked = check.map(row.first());
                row << (checked && checked->checked ? QString::number(checked->count()) : QString());
            }
        }
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty())
        return {false, {}, QCoreApplication::translate("PackRun", "%1: falhou: %2").arg(stem, error.replace(QLatin1Char('\n'), QLatin1Char(' ')))};
    return {true, QStringLiteral("%1: %2").arg(stem, QCoreApplication::translate("PackRun", "movimentos fora dos mapas: %1").arg(leftOut)), {}};
}

} // namespace

PackPart checkPart()
{
    const QString stem = QString::fromLatin1(kPackCheckStem);
    return {stem, {stem + QStringLiteral(".pdf"), stem + QStringLiteral(".csv")}, nullptr, PartTiming::Split, runCheck};
}

} // namespace kovra::host
