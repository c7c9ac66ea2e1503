/*
 * Writes three of the pack's own files into the staging folder: the record of the actions applied
 * to the maps, the summary CSV and the cover PDF. Each is offered as a PackPart that pairs a file
 * name with the function that writes it. All three draw on the shared PackContext: the filters and
 * the summary are built from summaryRows, and the cover from the summary text left there.
 */
#include "PackParts.h"

#include "Csv.h"
#include "FilingDatabase.h"
#include "PackCover.h"

#include <QCoreApplication>

namespace kovra::host {

namespace {

// What every map was made with: the verify makes each map again with the
// same actions.
PartOutcome writeFilters(PackContext &pack)
{
    QList<packfiles::FilterAction> recorded;
    // The order of the actions is kept, as the verify applies them again in the order recorded.
    for (const BatchAction &a : pack.options.actions)
        recorded << packfiles::FilterAction{a.kind == BatchAction::Set    ? packfiles::FilterAction::Set
                                            : a.kind == BatchAction::Tick ? packfiles::FilterAction::Tick
                                                                          : packfiles::FilterAction::Untick,
                                            a.name, a.value};
    QList<packfiles::MapActions> filters;
    // One entry per summary row, keyed by its first column, the name by which the verify finds a
    // map's actions: two actions and three rows give three entries of the same two actions.
    for (const QStringList &row : pack.summaryRows)
        filters << packfiles::MapActions{row.value(0), recorded};
    return writePackFile(pack, QString::fromLatin1(packfiles::kFiltersName), packfiles::filtersText(filters));
}

// Keeps the text in pack.summary as well as writing it: coverFile reads it from there, so this
// must run before the cover.
PartOutcome writeSummary(PackContext &pack)
{
    // The column order must match the order of the cells in each of summaryRows, which are written
    // below it as they stand.
    const QStringList header{QStringLiteral("mapa"),     QStringLiteral("resultado"), QStringLiteral("linhas"),
                             QStringLiteral("arquivos"), QStringLiteral("mensagem"),  QStringLiteral("prazo"),
                             QStringLiteral("empresa"),  QStringLiteral("inicio"),    QStringLiteral("fim"),
                             QStringLiteral("fora_do_mapa")};
    pack.summary = csv::record(header) + csv::text(pack.summaryRows);
    return writePackFile(pack, QString::fromLatin1(kPackSummary), pack.summary);
}

// The cover: what the summary says and the maps' own rows, on one page.
PartOutcome coverFile(PackContext &pack)
{
    const QString cover = QString::fromLatin1(kPackCoverStem) + QStringLiteral(".pdf");
    // Null when no database is attached; the cover is still attempted then.
    data::Database *database = pack.database.attached() ? &pack.database.database() : nullptr;
    if (QString error; !writePackCover({pack.staging.path(), pack.summary, database, pack.options.dueRule, pack.options.timeZone},
                                       pack.path(cover), &error))
        return failedWriting(pack, cover, error);
    return {};
}

} // namespace

PackPart filtersPart()
{
    const QString name = QString::fromLatin1(packfiles::kFiltersName);
    return {name, {name}, nullptr, PartTiming::AfterCheck, writeFilters};
}

PackPart summaryPart()
{
    const QString name = QString::fromLatin1(kPackSummary);
    return {name, {name}, nullptr, PartTiming::AfterCheck, writeSummary};
}

PackPart coverPart()
{
    const QString name = QString::fromLatin1(kPackCoverStem) + QStringLiteral(".pdf");
    return {name, {name}, nullptr, PartTiming::AfterCheck, coverFile};
}

} // namespace kovra::host
