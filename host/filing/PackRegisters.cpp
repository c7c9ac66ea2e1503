/*
 * Writes a gzipped register of records for each printed map that has a layout, and files it only
 * if its sums agree with the map's CSV. Records come either from the database, read with the
 * parameters and kind the map ran with, or, for layouts made from maps, from the CSVs already in
 * the staging folder. Both sources feed the same function, which sums, formats and compresses as
 * it goes. The map parts must therefore have run first, leaving their CSVs, summary rows and
 * parameters behind.
 */
#include "PackParts.h"

#include "Csv.h"
#include "FilingDatabase.h"
#include "MapRegisters.h"
#include "StockRegister.h"
#include "SystemErrors.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <exception>
#include <utility>

namespace kovra::host {

namespace {

using registers::RegisterLayout;

// For a map whose stem is "03-x" this gives "03-x.registros.csv.gz"; a layout whose map is not in
// the batch list gives an empty name.
QString registerName(const RegisterLayout &layout)
{
    const BatchMap *map = batchMapNamed(layout.map);
    return map ? packStem(*map) + QStringLiteral(".registros.csv.gz") : QString();
}

// Reads the answer from the summary rows, so it holds only once the map's part has run: a map
// without a row counts as not printed. The first row with the name decides.
bool printed(const PackContext &pack, const QString &map)
{
    for (const QStringList &row : pack.summaryRows)
        if (row.value(0) == map)
            return row.value(1) == packfiles::outcomeWord(packfiles::Outcome::Printed);
    return false;
}

// Each printed map's records, proved against the rows the map wrote before
// they are filed: a register that does not add up to its map means the map
// or the register is wrong, and the pack is not put in place. A register is
// read with the parameters its map ran with, whatever filters the pack was
// given; a map that did not print has none.
PartOutcome writeRegisters(PackContext &pack)
{
    QStringList said;
    for (const RegisterLayout &layout : registers::registerLayouts()) {
        const BatchMap *map = batchMapNamed(layout.map);
        if (!map || !printed(pack, layout.map))
            continue;
        const QString stem = packStem(*map);
        const QString name = registerName(layout);
        const QString csvName = stem + QStringLiteral(".csv");
        QFile mapCsv(pack.path(csvName));
        if (!mapCsv.open(QIODevice::ReadOnly))
            return {false, {}, QCoreApplication::translate("PackRun", "não foi possível ler %1: %2")
                                   .arg(pack.shown(csvName), platform::inUserLanguage(mapCsv.errorString()))};
        // Read whole before the records are made: these are the rows that proveSums sets the
        // register against.
        const QByteArray rows = mapCsv.readAll();
        // The records go one at a time through the sums, the CSV writer and
        // the gzip: a register of a million records is never whole in memory.
        registers::RegisterSummer summer(layout);
        registers::GzipWriter packer;
        QByteArray text;
        QString packError;
        qsizetype records = -1;
        bool complete = true;
        // The first record goes to summer.start and is not counted; later ones are added. records
        // begins at -1, so a first record and three more leave it at 3, and no record at all
        // leaves it at -1, which the message shows as 0. Text is compressed each time it reaches 1
        // MiB (1 << 20 bytes). The first compression error is kept and reported after the proof.
        const auto take = [&](const QStringList &record) {
            if (records++ < 0)
                complete = summer.start(record);
            else
                summer.add(record);
            text += csv::record(record);
            if (text.size() >= (1 << 20) && packError.isEmpty()) {
                packer.append(text, &packError);
                text.clear();
            }
        };
        try {
            // The made records arrive as a list and are replayed through take, so they are summed
            // and packed just as those read from the database are.
            if (QString error; layout.fromMaps) {
                QList<QStringList> made;
                if (!stockRegisterOf(pack, &made, &error))
                    return {false, {}, QCoreApplication::translate("PackRun", "%1: falhou: %2").arg(name, error)};
                for (const QStringList &record : std::as_const(made))
                    take(record);
            } else {
                // The parameters and kind are those runMap stored under the map's name when it
                // printed.
                registers::forEachRecord(pack.database.database(), layout, pack.mapParameters.value(layout.map), take,
                                         pack.mapKinds.value(layout.map));
            }
        } catch (const std::exception &e) {
            // Line breaks in the exception's text become spaces so that the failure stays on one
            // line.
            return {false, {}, QCoreApplication::translate("PackRun", "%1: falhou: %2")
                                   .arg(name, QString::fromUtf8(e.what()).replace(QLatin1Char('\n'), QLatin1Char(' ')))};
        }
        registers::RegisterSums summed;
        // finish comes first in the expression so that it runs, and fills summed, even when start
        // has already returned false; the other order would skip it.
        complete = summer.finish(&summed) && complete;
        // The proof comes before the file is written: a register that disagrees with its map ends
        // the part here, and none is written for that map.
        if (const QStringList problems = registers::proveSums(layout, rows, summed, complete); !problems.isEmpty())
            return {false, {}, QCoreApplication::translate("PackRun", "%1: os registros não somam as linhas do mapa: %2")
                                   .arg(stem, problems.join(QStringLiteral("; ")))};
        QByteArray packed;
        // Packs what is left below the last full 1 MiB, then closes the gzip stream. Each step is
        // skipped once an error is known, so the first one is the one reported.
        if (packError.isEmpty())
            packer.append(text, &packError);
        if (packError.isEmpty())
            packer.finish(&packed, &packError);
        if (!packError.isEmpty())
            return cannotWrite(pack, name, packError);
        if (PartOutcome written = writePackFile(pack, name, packed); !written.ok)
            return written;
        said << (records == 1 ? QCoreApplication::translate("PackRun", "%1: 1 registro").arg(stem)
                              : QCoreApplication::translate("PackRun", "%1: %2 registros").arg(stem).arg(std::max<qsizetype>(records, 0)));
    }
    // With no register written the line is empty, and runPack prints nothing for it.
    return {true, said.isEmpty() ? QString() : QStringLiteral("registros: ") + said.join(QStringLiteral(", ")), {}};
}

} // namespace

// Source maps that did not print are left out, not treated as errors; stockRegister decides what
// the remaining ones yield. An unreadable CSV of a printed map does fail.
bool stockRegisterOf(const PackContext &pack, QList<QStringList> *records, QString *error)
{
    QList<registers::StockSourceCsv> sources;
    for (const registers::StockSourceKind &kind : registers::stockSources()) {
        const BatchMap *map = batchMapNamed(kind.map);
        if (!map || !printed(pack, kind.map))
            continue;
        const QString name = packStem(*map) + QStringLiteral(".csv");
        QFile file(pack.path(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QCoreApplication::translate("PackRun", "não foi possível ler %1: %2")
                         .arg(pack.shown(name), platform::inUserLanguage(file.errorString()));
            return false;
        }
        sources << registers::StockSourceCsv{kind, name, file.readAll()};
    }
    return registers::stockRegister(sources, records, error);
}

// Actions given in the options change what the screens run with, so the stock map counts as run
// with its defaults only when the list is empty.
bool stockRegisterApplies(const PackContext &pack)
{
    return printed(pack, QStringLiteral("estoque")) && pack.options.actions.isEmpty();
}

// Lists a name for each layout in advance, although writeRegisters skips the maps that did not
// print; the list tells what may be written, not what was.
PackPart registersPart()
{
    QStringList files;
    for (const RegisterLayout &layout : registers::registerLayouts())
        files << registerName(layout);
    return {QStringLiteral("registros"), files, nullptr, PartTiming::Own, writeRegisters};
}

} // namespace kovra::host
