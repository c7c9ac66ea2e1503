#include "PackParts.h"

#include "FilingDatabase.h"
#include "LeftOutCheck.h"
#include "PackCover.h"
#include "StockRegister.h"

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
        LeftOutCheck check = LeftOutCheck::run(pack.database.database(), options.company, options.from, options.to);
        // The stock rows the stock map shows as 0, from the rows its sources
        // printed: the stock register's nets, before the register is filed.
        QList<QStringList> stock;
        const bool stockRead = !stockRegisterApplies(pack) || stockRegisterOf(pack, &stock, &error);
        for (const registers::NegativeStock &row : registers::negativeStock(stock))
            check.addNegativeStock(QDate::fromString(row.date, Qt::ISODate), row.category, row.sif, row.net.toDouble());
        if (!stockRead)
            error = QCoreApplication::translate("PackRun", "o estoque não pôde ser conferido: %1").arg(error);
        else if (PartOutcome written = writePackFile(pack, csv, check.csvBytes()); !written.ok)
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
