/*
 * Checks a request for a quarterly sample, compares filed map rows with what the database gives
 * now, and writes the result as a PDF, a CSV and a sums file. prepareSample comes first: it
 * refuses unfit options, reads the packs and leaves them in month order, which runSample relies on
 * when it turns a date into a pack index. runSample then picks the days, fills one section per day
 * and one for a month, prints a summary and writes the files. Between them sits a cache that reads
 * the filed rows first and runs a map again only when a section needs it.
 */
#include "SampleRun.h"

#include "RegisterChanges.h"

#include "SampleDocument.h"

#include "Csv.h"
#include "Database.h"
#include "FilingDatabase.h"
#include "MapRegisters.h"
#include "PackCover.h"
#include "PackFiles.h"
#include "PackRun.h"
#include "Query.h"
#include "SafeFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <exception>

namespace kovra::host::sample {

namespace {

// Flushed at once, so a message is not held in a buffer and keeps its place beside the standard
// output.
void toStderr(const QString &text)
{
    std::fprintf(stderr, "kovra-host: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void toStdout(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// The names the sample writes in OUT.
QStringList outputNames(const Quarter &quarter)
{
    // The order is relied on elsewhere: writeOutput takes name 0 as the PDF, 1 as the CSV and 2 as
    // the sums, and runSample prints name 0 at the end.
    const QString stem = sampleStem(quarter);
    return {stem + QStringLiteral(".pdf"), stem + QStringLiteral(".csv"), QString::fromLatin1(packfiles::kSumsName)};
}

// Compares canonical paths, so links, ".." and relative spellings of one folder count as equal. A
// path that does not exist has an empty canonical path; the test for empty keeps two missing
// folders from passing as the same one.
bool sameFolder(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Looks at the output folder without creating or changing anything, so a bad one is refused before
// the packs are read. BatchPrinted means that the run can go on.
int checkOut(const SampleOptions &options)
{
    const QFileInfo out(options.out);
    if (out.exists() && !out.isDir()) {
        toStderr(QCoreApplication::translate("PackSample", "--sample: %1 existe e não é uma pasta").arg(options.out));
        return BatchRefused;
    }
    // An output folder that does not exist yet matches no pack, because sameFolder is false for a
    // missing path.
    for (const QString &pack : options.packs)
        if (sameFolder(options.out, pack)) {
            toStderr(QCoreApplication::translate("PackSample", "--sample: %1 é a pasta de um dos pacotes, que a amostra só lê; informe outra pasta").arg(options.out));
            return BatchRefused;
        }
    // Names can only be taken in a folder that is already there; a missing one is created later by
    // writeOutput. Finding a blocked name here spares the whole comparison before the write would
    // fail.
    if (out.exists())
        for (const QString &name : outputNames(options.quarter))
            if (!platform::files::targetProblem(QDir(options.out).filePath(name)).isEmpty()) {
                toStderr(QCoreApplication::translate("PackSample", "--sample: %1 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um soquete)")
                             .arg(QDir(options.out).filePath(name)));
                return BatchRefused;
            }
    return BatchPrinted;
}

// An invalid date formats as empty text, so a pack without dates still gives a readable refusal.
QString periodText(const QDate &from, const QDate &to)
{
    return QStringLiteral("%1 a %2").arg(from.toString(QStringLiteral("dd/MM/yyyy")), to.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

// Goes from cheap checks to costly ones: options, output folder, then the packs. BatchRefused is
// for a request that does not fit, BatchFailed for a pack that is missing or not whole.
// plan->packs is set only on success, while plan->options is copied even when the request is
// refused.
int prepareSample(const SampleOptions &options, SamplePlan *plan)
{
    plan->options = options;
    const Quarter &quarter = options.quarter;
    // The count matters below: three packs, each of a month of the quarter and no two of the same
    // month, must fill the three slots, so no later check for an empty slot is needed.
    if (options.packs.size() != 3) {
        toStderr(QCoreApplication::translate("PackSample", "--packs: são três pacotes, um de cada mês do trimestre, separados por vírgulas (foram dados %1)")
                     .arg(options.packs.size()));
        return BatchRefused;
    }
    // An invalid month means that none was asked for; runSample then takes the first month of the
    // quarter.
    if (options.month.isValid() && !quarter.contains(options.month)) {
        toStderr(QCoreApplication::translate("PackSample", "--month: %1 não é um mês do trimestre %2/%3")
                     .arg(options.month.toString(QStringLiteral("MM/yyyy")))
                     .arg(quarter.number)
                     .arg(quarter.year));
        return BatchRefused;
    }
    // A day outside the quarter would also index past the packs: in quarter 2, a day in July gives
    // 7 - 4 = 3, while the packs are 0 to 2.
    for (const QDate &day : options.dates)
        if (!quarter.contains(day)) {
            toStderr(QCoreApplication::translate("PackSample", "--dates: %1 não é um dia do trimestre %2/%3")
                         .arg(day.toString(QStringLiteral("dd/MM/yyyy")))
                         .arg(quarter.number)
                         .arg(quarter.year));
            return BatchRefused;
        }
    if (const int status = checkOut(options); status != BatchPrinted)
        return status;
    // The packs are read in full before any of them is judged: a pack that
    // is not whole is named even when another is of the wrong month.
    QList<VerifyPlan> packs;
    // Keeps the failure while the loop goes on, so one run names each pack that is missing or not
    // whole.
    int worst = BatchPrinted;
    for (const QString &dir : options.packs) {
        VerifyPlan pack;
        if (!QFileInfo::exists(dir)) {
            toStderr(QCoreApplication::translate("PackSample", "--packs: o pacote %1 não existe").arg(dir));
            worst = BatchFailed;
        } else if (const int status = prepareVerify(dir, &pack); status != BatchPrinted) {
            toStderr(QCoreApplication::translate("PackSample", "--packs: %1 não é um pacote inteiro: a amostra precisa dos pacotes como foram arquivados").arg(dir));
            worst = BatchFailed;
        }
        // A pack that failed is added too, but the return after the loop keeps it from being used.
        packs << pack;
    }
    if (worst != BatchPrinted)
        return worst;
    // One slot per month of the quarter, filled by date and not by the order of the command line.
    QList<VerifyPlan> byMonth(3);
    for (const VerifyPlan &pack : packs) {
        bool ok = false;
        // Compared as numbers, so "007" in the summary matches company 7. Text that is no number
        // is refused like another company's pack.
        const double company = pack.summary.company.toDouble(&ok);
        if (!ok || company != options.company) {
            toStderr(QCoreApplication::translate("PackSample", "--packs: %1 é um pacote da empresa %2, não da %3")
                         .arg(pack.dir, pack.summary.company, QString::number(options.company, 'f', 0)));
            return BatchRefused;
        }
        const QDate from = pack.summary.from;
        // The last day is worked out from the first: 01/02/2026 plus a month is 01/03/2026, less a
        // day is 28/02/2026, and the pack must end exactly there. A pack of part of a month is
        // refused, since its maps would not cover the days that can be drawn.
        const bool wholeMonth = from.isValid() && from.day() == 1 && pack.summary.to == from.addMonths(1).addDays(-1);
        if (!wholeMonth || !quarter.contains(from)) {
            toStderr(QCoreApplication::translate("PackSample", "--packs: %1 é um pacote de %2, não de um mês do trimestre %3/%4")
                         .arg(pack.dir, periodText(from, pack.summary.to))
                         .arg(quarter.number)
                         .arg(quarter.year));
            return BatchRefused;
        }
        // The month's place in the quarter: quarter 2 starts in April, so May goes to 5 - 4 = 1.
        // The checks above keep this within 0 to 2.
        VerifyPlan &slot = byMonth[from.month() - quarter.first().month()];
        // A set hold marks the slot as taken by an earlier pack, whose folder is then named beside
        // this one.
        if (slot.hold) {
            toStderr(QCoreApplication::translate("PackSample", "--packs: %1 e %2 são pacotes do mesmo mês, %3").arg(slot.dir, pack.dir, from.toString(QStringLiteral("MM/yyyy"))));
            return BatchRefused;
        }
        slot = pack;
    }
    plan->packs = byMonth;
    return BatchPrinted;
}

namespace {

// Null when no layout names the map; Sampler then compares the map's own rows instead of its
// records.
const registers::RegisterLayout *layoutOf(const QString &map)
{
    for (const registers::RegisterLayout &layout : registers::registerLayouts())
        if (layout.map == map)
            return &layout;
    return nullptr;
}

// Points into the pack's summary, so the result must not outlive the pack. Null when the summary
// does not list the map.
const packfiles::SummaryMap *entryOf(const VerifyPlan &pack, const QString &map)
{
    for (const packfiles::SummaryMap &entry : pack.summary.maps)
        if (entry.map == map)
            return &entry;
    return nullptr;
}

// One map of one pack as the sample reads it: its filed rows, and what the
// records say now, read once for every day of its month.
struct MapSource {
    QString stem;
    // Not an error: the section shows this text and the sample goes on.
    QString note;    // why it shows no lines
    // Unlike a note, this ends the whole run when a caller meets it.
    QString failure; // why it could not be read now
    const registers::RegisterLayout *layout = nullptr; // null: the map is made again
    // The column of filedMap with a row's day. For a map with a register it is the first key of
    // the layout; it may be empty for a map that is not daily.
    QString dateColumn;
    // Record 0 is the header, as in the two lists below; rows start at 1.
    QList<QStringList> filedMap;
    // Left empty when a map without a register has no rows now; a register keeps at least its
    // header.
    QList<QStringList> now;           // the register now, or the map made again
    // Empty when the pack holds no register for this map.
    QList<QStringList> filedRegister; // the register filed with the pack
};

// Reads in two stages so that choosing the days costs no map runs: filed() takes what is in the
// pack, and source() adds what the database says now. Both return the cached entry, so several
// days of one month share a single run of a map.
class Sampler {
public:
    // Keeps references only: the plan, the function, the answerer and the database must all
    // outlive this object.
    Sampler(SamplePlan &plan, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers, data::Database &database)
        : plan_(plan)
        , openScreen_(openScreen)
        , answers_(answers)
        , database_(database)
    {
    }

    // The filed rows only, for the draw.
    MapSource &filed(int month, const SampleMap &map);
    // Filed and now.
    MapSource &source(int month, const SampleMap &map);

private:
    SamplePlan &plan_;
    const std::function<QWidget *()> &openScreen_;
    WindowAnswerer &answers_;
    data::Database &database_;
    QMap<QString, MapSource> sources_; // node-based: a source stays where it is
    // Keys whose present state source() has already set out to read. An entry in sources_ alone
    // does not tell that, since filed() may have made it for the draw.
    QHash<QString, bool> read_;
};

// Takes a file of the pack through optional unpacking to parsed records. False leaves the reason
// in *error, which must be empty on entry when the file is gzipped.
bool readCsv(const VerifyPlan &pack, const QString &name, bool gzipped, QList<QStringList> *records, QString *error)
{
    QByteArray bytes;
    if (!filedFile(pack, name, &bytes, error))
        return false;
    // Empty bytes alone are no failure, as an empty file unpacks to nothing; only together with an
    // error text do they count as one.
    if (gzipped && (bytes = registers::gunzip(bytes, error)).isEmpty() && !error->isEmpty())
        return false;
    return csv::read(bytes, records, error);
}

// Fills the entry on the first call and hands back the same one later, including one with a note
// or failure, so a failed read is not tried again. The month is the pack's index, 0 to 2.
MapSource &Sampler::filed(int month, const SampleMap &map)
{
    const QString key = QString::number(month) + QLatin1Char('/') + QString::fromLatin1(map.map);
    if (sources_.contains(key))
        return sources_[key];
    // Inserts the entry before filling it, so each return below leaves it in the cache.
    MapSource &s = sources_[key];
    const VerifyPlan &pack = plan_.packs.at(month);
    const QString name = QString::fromLatin1(map.map);
    const BatchMap *batchMap = batchMapNamed(name);
    s.stem = batchMap ? packStem(*batchMap) : name;
    s.layout = layoutOf(name);
    // The stock map's register is made from its sources' rows in the pack,
    // not read from records: its rows are compared with the map made again.
    if (s.layout && s.layout->fromMaps)
        s.layout = nullptr;
    // The first key must be the day for a daily map with a register: sectionLines filters those
    // rows by the same key. A map whose layout was dropped above uses the column from
    // sampleMaps().
    s.dateColumn = s.layout ? s.layout->keys.value(0) : QString::fromLatin1(map.dateColumn ? map.dateColumn : "");
    const packfiles::SummaryMap *entry = entryOf(pack, name);
    const packfiles::Outcome outcome = entry ? packfiles::outcomeNamed(entry->outcome) : packfiles::Outcome::Unknown;
    // Only a map that was printed or had no rows counts as filed. Other outcomes, or no entry at
    // all, give a note and nothing to compare.
    if (!entry || (outcome != packfiles::Outcome::Printed && outcome != packfiles::Outcome::NoRows)) {
        s.note = QStringLiteral("%1: não arquivado no pacote de %2 (%3)")
                     .arg(s.stem, pack.summary.from.toString(QStringLiteral("MM/yyyy")), entry ? entry->outcome : QStringLiteral("ausente"));
        return s;
    }
    // A map filed with no rows is not looked for as a CSV; its filedMap stays empty until the step
    // below.
    if (outcome == packfiles::Outcome::Printed) {
        QString error;
        if (!readCsv(pack, s.stem + QStringLiteral(".csv"), false, &s.filedMap, &error))
            s.failure = QCoreApplication::translate("PackSample", "%1: não foi possível ler %2: %3").arg(pack.dir, s.stem + QStringLiteral(".csv"), error);
    }
    // The comparison looks columns up by name, so a map filed without rows still needs a header.
    // It is built from the keys and the figures' columns, each once, since several figures may
    // share a map column.
    if (s.filedMap.isEmpty() && s.layout) {
        QStringList header = s.layout->keys;
        for (const registers::ProvedFigure &figure : s.layout->figures)
            if (!header.contains(figure.mapColumn))
                header << figure.mapColumn;
        s.filedMap << header;
    }
    return s;
}

// Adds the present state to what filed() gave. Errors are not returned but left in failure, which
// the caller must test before using the rows.
MapSource &Sampler::source(int month, const SampleMap &map)
{
    MapSource &s = filed(month, map);
    const QString key = QString::number(month) + QLatin1Char('/') + QString::fromLatin1(map.map);
    // A note means that nothing was filed to compare with, and a failure makes a new run
    // pointless, so neither starts the map again.
    if (read_.value(key) || !s.note.isEmpty() || !s.failure.isEmpty())
        return s;
    // Marked before the work, so the early returns below also count as read.
    read_[key] = true;
    const VerifyPlan &pack = plan_.packs.at(month);
    if (s.layout) {
        // The register now is read with the parameters the map runs with
        // again, as the pack read it with the map's.
        QByteArray bytes;
        QString message;
        QList<data::Param> ranWith;
        QString kind;
        // Beyond the status, this run supplies ranWith and kind, which readRegister needs to
        // select the records by the same parameters.
        const int status = runMapAgain(pack, QString::fromLatin1(map.map), openScreen_, answers_, &bytes, &message, &ranWith, &kind);
        // No rows now is a valid answer, not a failure: the filed rows must then be compared with
        // nothing.
        if (status != BatchPrinted && status != BatchNoRows) {
            s.failure = QCoreApplication::translate("PackSample", "%1: não pode ser gerado de novo: %2").arg(s.stem, message);
            return s;
        }
        const QString registerName = s.stem + QStringLiteral(".registros.csv.gz");
        QString error;
        // A pack without this file is accepted; filedRegister stays empty and the comparison has
        // no filed records to look for changes in.
        if (pack.names.contains(registerName) && !readCsv(pack, registerName, true, &s.filedRegister, &error)) {
            s.failure = QCoreApplication::translate("PackSample", "%1: não foi possível ler %2: %3").arg(pack.dir, registerName, error);
            return s;
        }
        if (status == BatchNoRows) {
            // No rows now: no records either, under the filed register's
            // header, or the columns the comparison reads.
            QStringList header = s.filedRegister.value(0);
            if (header.isEmpty()) {
                header = s.layout->keys + QStringList{QStringLiteral("TABELA"), QStringLiteral("ID")};
                for (const registers::ProvedFigure &figure : s.layout->figures)
                    header << figure.registerColumn;
                // These columns are optional in a layout; an empty name means that it has none,
                // and must not become a header cell.
                for (const QString &column : {s.layout->countedColumn, s.layout->dayColumn, s.layout->clampedColumn})
                    if (!column.isEmpty())
                        header << column;
            }
            s.now << header;
            return s;
        }
        try {
            // Database errors arrive as exceptions. They are turned into failure here, so callers
            // have one way to learn of a bad read.
            s.now = registers::readRegister(database_, *s.layout, ranWith, kind);
        } catch (const std::exception &e) {
            // simplified() folds line breaks and runs of spaces, which keeps a database message on
            // one line.
            s.failure = QCoreApplication::translate("PackSample", "%1: os registros não puderam ser lidos agora: %2").arg(s.stem, QString::fromUtf8(e.what()).simplified());
        }
        return s;
    }
    QByteArray bytes;
    QString message;
    // Without a register the map's own CSV is what gets compared, so its bytes are parsed below.
    // With no rows there is nothing to parse and now stays empty.
    const int status = runMapAgain(pack, QString::fromLatin1(map.map), openScreen_, answers_, &bytes, &message);
    QString error;
    if (status != BatchPrinted && status != BatchNoRows)
        s.failure = QCoreApplication::translate("PackSample", "%1: não pode ser gerado de novo: %2").arg(s.stem, message);
    else if (status == BatchPrinted && !csv::read(bytes, &s.now, &error))
        s.failure = QCoreApplication::translate("PackSample", "%1: não foi possível ler o mapa gerado de novo: %2").arg(s.stem, error);
    return s;
}

// The lines of one map in one section: those of a day, or all of the month.
bool sectionLines(const MapSource &s, const QDate &day, SampleSection *section, QString *failure)
{
    // Tested before the rows are used, since they may be incomplete after a failure.
    if (!s.failure.isEmpty()) {
        *failure = s.failure;
        return false;
    }
    // True with only a note: one map that was not filed does not stop the others.
    if (!s.note.isEmpty()) {
        section->notes << s.note;
        return true;
    }
    QList<SampleLine> lines;
    if (s.layout) {
        // An invalid day takes all rows. Otherwise the time is ignored: "2026-03-04 14:44:58"
        // belongs to 04/03/2026. A value that is no date matches no day.
        const auto wanted = [&](const QStringList &keys) { return !day.isValid() || dayOf(keys.value(0)) == day; };
        QString error;
        if (!compareWithRegister(*s.layout, s.filedMap, s.now, s.filedRegister, wanted, s.stem, &lines, &error)) {
            *failure = QStringLiteral("%1: %2").arg(s.stem, error);
            return false;
        }
    } else {
        const QString column = s.dateColumn;
        // If the column is missing, indexOf gives -1, value() an empty text and dayOf an invalid
        // date, so no row is taken for a day.
        const auto wanted = [&](const QStringList &header, const QStringList &row) {
            return !day.isValid() || dayOf(row.value(int(header.indexOf(column)))) == day;
        };
        lines = compareWithMap(s.filedMap, s.now, wanted, s.stem);
        // The explanation is added only when there are lines for it to explain.
        if (!lines.isEmpty())
            section->notes << QStringLiteral("%1: sem registros na amostra; suas linhas arquivadas contra o mapa gerado de novo agora").arg(s.stem);
    }
    // Appends, because the maps of a section are gathered one after another.
    section->lines << lines;
    return true;
}

// The day must lie in the quarter, as prepareSample ensures: in quarter 4, December gives 12 - 10
// = 2, the last pack.
int monthIndex(const Quarter &quarter, const QDate &day)
{
    return day.month() - quarter.first().month();
}

// Writes the sums last, because they cover the PDF and the CSV. It stops at the first failure, and
// the files written before it stay in the folder.
bool writeOutput(const SamplePlan &plan, const SampleDocumentData &data, QString *error)
{
    const QString out = plan.options.out;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(out)) {
        *error = QCoreApplication::translate("PackSample", "não foi possível criar a pasta %1").arg(out);
        return false;
    }
    const QStringList names = outputNames(plan.options.quarter);
    const QDir dir(out);
    QString why;
    if (!writeSamplePdf(data, dir.filePath(names.at(0)), &why)) {
        *error = QCoreApplication::translate("PackSample", "não foi possível gravar %1: %2").arg(dir.filePath(names.at(0)), why);
        return false;
    }
    const QByteArray csvBytes = sampleCsv(data);
    if (!platform::files::writeWhole(dir.filePath(names.at(1)), csvBytes, &why)) {
        *error = QCoreApplication::translate("PackSample", "não foi possível gravar %1: %2").arg(dir.filePath(names.at(1)), why);
        return false;
    }
    // The PDF is read back from disk because writeSamplePdf gives no bytes to hash; the CSV is
    // hashed from the same bytes that were written.
    QFile pdf(dir.filePath(names.at(0)));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!pdf.open(QIODevice::ReadOnly) || !hash.addData(&pdf)) {
        *error = QCoreApplication::translate("PackSample", "não foi possível ler %1: %2").arg(pdf.fileName(), pdf.errorString());
        return false;
    }
    // The names carry no folder, so the sums still hold if the folder is moved as a whole.
    const QList<packfiles::Sum> sums{{hash.result().toHex(), names.at(0)},
                                     {QCryptographicHash::hash(csvBytes, QCryptographicHash::Sha256).toHex(), names.at(1)}};
    if (!platform::files::writeWhole(dir.filePath(names.at(2)), packfiles::sumsText(sums), &why)) {
        *error = QCoreApplication::translate("PackSample", "não foi possível gravar %1: %2").arg(dir.filePath(names.at(2)), why);
        return false;
    }
    return true;
}

} // namespace

// Needs a plan that prepareSample accepted, with hostHandle and timeZone set. Returns BatchFailed
// when something could not be read or written, kSampleDiffers when a line disagrees, and
// BatchPrinted when none does.
int runSample(SamplePlan &plan, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers)
{
    const SampleOptions &options = plan.options;
    bool registered = true;
    // Each pack gets the run's handle and time zone before its first use here; the same packs are
    // later handed to runMapAgain.
    for (VerifyPlan &pack : plan.packs) {
        pack.hostHandle = plan.hostHandle;
        pack.timeZone = plan.timeZone;
        // packRegistered stands on the left of && on purpose: the other way round, the first
        // unregistered pack would keep the remaining ones from being checked.
        registered = packRegistered(pack) && registered;
    }
    if (!registered) {
        toStderr(QCoreApplication::translate("PackSample", "a amostra só é feita de pacotes registrados"));
        return BatchFailed;
    }
    // Declared before the sampler, which holds a reference to its database and so must be
    // destroyed first.
    FilingDatabase filing(plan.hostHandle);
    Sampler sampler(plan, openScreen, answers, filing.database());

    // The days with slaughter or sales in the filed packs.
    QList<QDate> moving;
    // Uses only the filed rows, so the days on offer do not depend on later changes in the
    // database. It runs for given dates too, so an unreadable daily CSV ends the run in either
    // case.
    for (int month = 0; month < 3; ++month)
        for (const SampleMap &map : sampleMaps()) {
            if (!map.daily)
                continue;
            const MapSource &s = sampler.filed(month, map);
            if (!s.failure.isEmpty()) {
                toStderr(s.failure);
                return BatchFailed;
            }
            // A map with a note has no records: value(0) is then an empty header, the index is -1
            // and the loop is skipped.
            const int at = int(s.filedMap.value(0).indexOf(s.dateColumn));
            for (qsizetype r = 1; at >= 0 && r < s.filedMap.size(); ++r)
                if (const QDate day = dayOf(s.filedMap.at(r).value(at)); day.isValid() && options.quarter.contains(day))
                    moving << day;
        }
    // unique drops only equal neighbours, so the sort must come first. A day with many rows, or
    // with both slaughter and sales, then counts once and has the same chance in the draw as
    // another.
    std::sort(moving.begin(), moving.end());
    moving.erase(std::unique(moving.begin(), moving.end()), moving.end());

    SampleDocumentData data;
    data.quarter = options.quarter;
    if (!options.dates.isEmpty()) {
        // Asking for as many days as were given takes them all in date order, so the seed has no
        // effect.
        data.days = drawDays(options.dates, int(options.dates.size()), 0);
        data.how = QStringLiteral("dias informados (--dates)");
        toStdout(QCoreApplication::translate("PackSample", "dias informados: %1").arg(data.days.size()));
    } else {
        // seedGiven decides, so 0 can be given as a seed. A fresh one lies between 1 and
        // 999999999, as the upper bound is excluded; it is printed and kept in the document so
        // that the draw can be repeated.
        const quint64 seed = options.seedGiven ? options.seed : QRandomGenerator::system()->bounded(1u, 1000000000u);
        data.days = drawDays(moving, options.days, seed);
        // With 40 days on offer and 5 asked for, the text tells of a draw; with 5 or fewer on
        // offer, all were taken and it says so.
        data.how = moving.size() > options.days
                       ? QStringLiteral("sorteio de %1 entre os %2 dias com abate ou vendas nos pacotes, semente %3 (--seed %3 repete o sorteio)")
                             .arg(options.days)
                             .arg(moving.size())
                             .arg(seed)
                       : QStringLiteral("todos os %1 dias com abate ou vendas nos pacotes (eram pedidos %2), semente %3")
                             .arg(moving.size())
                             .arg(options.days)
                             .arg(seed);
        toStdout(QCoreApplication::translate("PackSample", "sorteio: semente %1, %2 de %3 dias com abate ou vendas").arg(seed).arg(data.days.size()).arg(moving.size()));
    }

    QString failure;
    for (const QDate &day : data.days) {
        SampleSection section;
        section.day = day;
        // The first failure ends the run before any file is written, so no document shows only
        // part of a comparison.
        for (const SampleMap &map : sampleMaps())
            if (map.daily && !sectionLines(sampler.source(monthIndex(options.quarter, day), map), day, &section, &failure)) {
                toStderr(failure);
                return BatchFailed;
            }
        data.sections << section;
    }
    SampleSection monthSection;
    // Set to the first day of the month whichever day was given; the section's day is left unset.
    monthSection.month = options.month.isValid() ? QDate(options.month.year(), options.month.month(), 1) : options.quarter.first();
    // The invalid date passed here makes sectionLines take the rows of the whole month.
    for (const SampleMap &map : sampleMaps())
        if (!map.daily && !sectionLines(sampler.source(monthIndex(options.quarter, monthSection.month), map), QDate(), &monthSection, &failure)) {
            toStderr(failure);
            return BatchFailed;
        }
    data.sections << monthSection;

    try {
        readPlant(&filing.database(), options.company, &data.plant, &data.sif);
    } catch (const std::exception &e) {
        toStderr(QCoreApplication::translate("PackSample", "a empresa não pôde ser lida: %1").arg(QString::fromUtf8(e.what()).simplified()));
        return BatchFailed;
    }
    data.emitted = plantClock(plan.timeZone);

    // Only lines can set this; a note about a map that was not filed leaves the result as
    // agreeing.
    bool differs = false;
    for (const SampleSection &section : data.sections) {
        toStdout(QCoreApplication::translate("PackSample", "%1: %2 linhas, %3 conferem, %4 diferem")
                     .arg(sectionName(section))
                     .arg(section.lines.size())
                     .arg(section.agreeing())
                     .arg(section.differing()));
        for (const SampleLine &line : section.lines) {
            if (line.agrees)
                continue;
            differs = true;
            toStdout(QStringLiteral("  %1: %2: %3").arg(line.map, line.line, line.result));
            // Records changed after filing are recognised by this phrase in their text, so
            // rewording it where the records are described would silence these lines.
            for (const QString &record : line.records)
                if (record.contains(QStringLiteral("depois do arquivamento")))
                    toStdout(QStringLiteral("    ") + record);
        }
    }
    QString error;
    // The files are written when lines differ too, as the differences are what the sample is there
    // to show.
    if (!writeOutput(plan, data, &error)) {
        toStderr(error);
        return BatchFailed;
    }
    // Printed only once the files exist, so a caller can take the last line of the output as the
    // path of the finished PDF.
    toStdout(QDir(options.out).filePath(outputNames(options.quarter).at(0)));
    return differs ? kSampleDiffers : BatchPrinted;
}

} // namespace kovra::host::sample
