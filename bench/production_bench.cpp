// The production map's statement, with its blocks switched off as a run
// without filters leaves them, against four references measured in the same
// run, alternately: the scan floor (reading the period's lot entries and
// weighings), the joined rows (the map's rows read, filtered and joined,
// without grouping, in the map's parallel plan shape), the plain form (the
// statement as first written, without the shared production rows), and the
// same statement on a database holding a whole year (the month must not slow
// down with the history) and, there, over the twelve months of the year (the
// work of a longer period must grow no faster than its rows).
//
// Then the check of the rows: each template given with --check, under every
// filter set below, on each database, returns the same rows as its
// reference statement (the md5 of the rows' contents, sorted, each value as
// the data layer reads it), on the month, on the same month of the year's
// database and on its twelve months. A difference is printed and makes the
// exit status 1.
//
//   production_bench --conninfo MONTH [--year-conninfo YEAR [--twelve-months FROM:TO]] --map map.sql
//                    --floor floor.sql --joined joined.sql --plain plain.sql
//                    [--check name=template.sql=reference.sql ...]
//                    [--param name=type:value] [--runs 5]
//
// Parameter types: float, string (empty: null), date (yyyy-MM-dd). The
// twelve months' dates are yyyy-MM-dd too.

#include "BenchSupport.h"
#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"
#include "U_KOVRA.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace kovra;
using namespace kovra::data;
using bench::Binding;
using bench::median;
using bench::readFile;

namespace {

const QStringList kBlocks{QStringLiteral("NRO_LOTE"),       QStringLiteral("TABELA"),
                          QStringLiteral("GRUPO"),          QStringLiteral("FAMILIA"),
                          QStringLiteral("FAMILIA_REND"),   QStringLiteral("LINHA"),
                          QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("INSP_CODIGO_NAO"),
                          QStringLiteral("LINHA_PRODUCAO_NAO")};

// A filter set of the check: the blocks switched on, the values that differ
// from the command line's, and the list table's rows (key, number).
struct FilterSet {
    const char *name;
    QStringList blocks;
    QList<Binding> values;
    QList<std::pair<int, double>> lists;
};

const std::vector<FilterSet> &filterSets()
{
    static const std::vector<FilterSet> sets = {
        {"no filters", {}, {}, {}},
        {"SIF group 2", {}, {{QStringLiteral("CODIGO_INSP"), QStringLiteral("float"), QStringLiteral("2")}}, {}},
        {"category 2", {}, {{QStringLiteral("CODIGO_CATEGORIA"), QStringLiteral("float"), QStringLiteral("2")}}, {}},
        {"material group 2, sales line 10",
         {QStringLiteral("GRUPO"), QStringLiteral("LINHA")},
         {{QStringLiteral("CODIGO_GRUPO"), QStringLiteral("float"), QStringLiteral("2")},
          {QStringLiteral("CODIGO_LINHA"), QStringLiteral("string"), QStringLiteral("10")}},
         {}},
        {"lines 11 and 12, SIF group 1 left out",
         {QStringLiteral("LINHA_PRODUCAO"), QStringLiteral("INSP_CODIGO_NAO")},
         {},
         {{1, 11}, {1, 12}, {2, 1}}},
        {"family 1, line 13 left out",
         {QStringLiteral("FAMILIA"), QStringLiteral("LINHA_PRODUCAO_NAO")},
         {{QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("float"), QStringLiteral("1")}},
         {{3, 13}}},
    };
    return sets;
}

// The statement with the set's blocks on and the others off, bound.
void prepare(Query &query, const QString &sql, const QList<Binding> &bindings, const FilterSet *set)
{
    query.setSql(sql);
    module::AlternaBlocosSQL(query, kBlocks, false);
    QList<Binding> values = bindings;
    if (set) {
        if (!set->blocks.isEmpty())
            module::AlternaBlocosSQL(query, set->blocks, true);
        values += set->values; // bound after the defaults: they win
    }
    bench::bind(query, values);
}

// Milliseconds to open the statement (blocks off) and fetch every row.
double timeMap(const QString &alias, const QString &sql, const QList<Binding> &bindings, int &rows)
{
    Query query(alias);
    prepare(query, sql, bindings, nullptr);
    return bench::timedOpen(query, rows);
}

void run(const QString &alias, const QString &sql)
{
    Query q(alias);
    q.setSql(sql);
    q.execSql();
}

// The session's list table as the set has it.
void fillLists(const QString &alias, const FilterSet &set)
{
    run(alias, QStringLiteral("DELETE FROM KOVRA.CLAUSULA_IN"));
    for (const auto &[key, number] : set.lists) {
        Query q(alias);
        q.setSql(QStringLiteral("INSERT INTO KOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)"));
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(key);
        q.paramByName(QStringLiteral("NUMERO")).setAsFloat(number);
        q.execSql();
    }
}

// The md5 of the rows' contents, sorted, and their number.
std::pair<QByteArray, int> rowsDigest(const QString &alias, const QString &sql, const QList<Binding> &bindings,
                                      const FilterSet &set)
{
    Query q(alias);
    prepare(q, sql, bindings, &set);
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next()) {
        QStringList fields;
        for (int i = 0; i < q.fieldCount(); ++i)
            fields << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString());
        rows << fields.join(QLatin1Char('|'));
    }
    rows.sort();
    return {QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Md5).toHex(),
            int(rows.size())};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption month(QStringLiteral("conninfo"), QStringLiteral("the month's database"), QStringLiteral("c"));
    const QCommandLineOption year(QStringLiteral("year-conninfo"), QStringLiteral("the year's database"), QStringLiteral("c"));
    const QCommandLineOption map(QStringLiteral("map"), QStringLiteral("the map's statement"), QStringLiteral("file"));
    const QCommandLineOption floor(QStringLiteral("floor"), QStringLiteral("reads the source rows"), QStringLiteral("file"));
    const QCommandLineOption joined(QStringLiteral("joined"), QStringLiteral("the map's rows joined, not grouped"),
                                    QStringLiteral("file"));
    const QCommandLineOption plain(QStringLiteral("plain"), QStringLiteral("the plain form"), QStringLiteral("file"));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("name=template.sql=reference.sql"),
                                   QStringLiteral("check"));
    const QCommandLineOption param(QStringLiteral("param"), QStringLiteral("name=type:value"), QStringLiteral("binding"));
    const QCommandLineOption twelve(QStringLiteral("twelve-months"),
                                    QStringLiteral("the year's database's twelve-month period, FROM:TO"),
                                    QStringLiteral("period"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("runs of each (default 5)"), QStringLiteral("n"),
                                  QStringLiteral("5"));
    parser.addOptions({month, year, map, floor, joined, plain, check, param, twelve, runs});
    parser.process(app);
    if (!parser.isSet(month) || !parser.isSet(map) || !parser.isSet(floor) || !parser.isSet(plain)
        || !parser.isSet(joined))
        parser.showHelp(2);
    const QList<Binding> bindings = bench::parseBindings(parser.values(param));
    bool same = true;
    try {
        // The statements' list table and session functions need the
        // module's alias on each database.
        HostHandle *monthHandle = HostHandle::open(parser.value(month));
        Database monthDb(module::DataBaseAlias());
        monthDb.attach(monthHandle);
        HostHandle *yearHandle = parser.isSet(year) ? HostHandle::open(parser.value(year)) : nullptr;
        std::unique_ptr<Database> yearDb;
        if (yearHandle) {
            yearDb = std::make_unique<Database>(QStringLiteral("Year"));
            yearDb->attach(yearHandle);
        }
        const QString mapSql = readFile(parser.value(map));
        const QString floorSql = readFile(parser.value(floor));
        const QString joinedSql = readFile(parser.value(joined));
        const QString plainSql = readFile(parser.value(plain));
        const QString alias = module::DataBaseAlias();
        int rMap = 0, rFloor = 0, rJoined = 0, rPlain = 0, rYear = 0;
        timeMap(alias, mapSql, bindings, rMap);
        timeMap(alias, floorSql, bindings, rFloor);
        timeMap(alias, joinedSql, bindings, rJoined);
        timeMap(alias, plainSql, bindings, rPlain);
        // The twelve months: the same bindings with the period's dates.
        QList<Binding> twelveBindings = bindings;
        if (parser.isSet(twelve)) {
            const QStringList dates = parser.value(twelve).split(QLatin1Char(':'));
            if (dates.size() != 2 || !yearDb)
                throw std::runtime_error("--twelve-months takes FROM:TO, with --year-conninfo");
            twelveBindings << Binding{QStringLiteral("DATA_INICIAL"), QStringLiteral("date"), dates[0]}
                           << Binding{QStringLiteral("DATA_FINAL"), QStringLiteral("date"), dates[1]};
        }
        const bool withTwelve = parser.isSet(twelve);
        int rTwelve = 0;
        if (yearDb)
            timeMap(QStringLiteral("Year"), mapSql, bindings, rYear);
        std::vector<double> tMap, tFloor, tJoined, tPlain, tYear, tTwelve;
        for (int i = 0; i < parser.value(runs).toInt(); ++i) {
            tMap.push_back(timeMap(alias, mapSql, bindings, rMap));
            tFloor.push_back(timeMap(alias, floorSql, bindings, rFloor));
            tJoined.push_back(timeMap(alias, joinedSql, bindings, rJoined));
            tPlain.push_back(timeMap(alias, plainSql, bindings, rPlain));
            if (yearDb)
                tYear.push_back(timeMap(QStringLiteral("Year"), mapSql, bindings, rYear));
        }
        // A twelve-month run takes a dozen months' time: fewer runs of it.
        if (withTwelve) {
            for (int i = 0; i < std::max(1, parser.value(runs).toInt() / 2); ++i)
                tTwelve.push_back(timeMap(QStringLiteral("Year"), mapSql, twelveBindings, rTwelve));
        }
        const double m = median(tMap), f = median(tFloor), j = median(tJoined), p = median(tPlain);
        std::printf("map:         median %.1f ms (%d rows)\n", m, rMap);
        std::printf("scan floor:  median %.1f ms\n", f);
        std::printf("joined rows: median %.1f ms\n", j);
        std::printf("plain form:  median %.1f ms (%d rows)\n", p, rPlain);
        std::printf("map / floor: %.2f\n", m / f);
        std::printf("production / joined rows: %.2f\n", m / j);
        std::printf("(target production / joined rows <= 2.0)\n");
        std::printf("production / plain: %.2f\n", m / p);
        std::printf("(target production / plain <= 0.3)\n");
        if (yearDb) {
            const double y = median(tYear);
            std::printf("map on the year's database: median %.1f ms (%d rows)\n", y, rYear);
            std::printf("year / month production: %.2f\n", y / m);
            std::printf("(target year / month production <= 1.1)\n");
        }
        if (withTwelve) {
            const double t = median(tTwelve);
            std::printf("map over the twelve months: median %.1f ms (%d rows)\n", t, rTwelve);
            std::printf("twelve months / month production: %.2f\n", t / m);
            std::printf("(the pack's twelve months / month target is 10 or less)\n");
        }

        // The rows: every template under every filter set, on each database,
        // against its reference.
        struct Db {
            const char *name;
            QString alias;
            QList<Binding> bindings;
        };
        std::vector<Db> dbs{{"month db", alias, bindings}};
        if (yearDb)
            dbs.push_back({"year db", QStringLiteral("Year"), bindings});
        if (withTwelve)
            dbs.push_back({"year db, twelve months", QStringLiteral("Year"), twelveBindings});
        for (const QString &c : parser.values(check)) {
            const QStringList parts = c.split(QLatin1Char('='));
            if (parts.size() != 3)
                throw std::runtime_error("--check takes name=template.sql=reference.sql");
            const QString templ = readFile(parts[1]);
            const QString reference = readFile(parts[2]);
            for (const Db &db : dbs) {
                for (const FilterSet &set : filterSets()) {
                    fillLists(db.alias, set);
                    const auto [mine, rows] = rowsDigest(db.alias, templ, db.bindings, set);
                    const auto [theirs, refRows] = rowsDigest(db.alias, reference, db.bindings, set);
                    const bool equal = mine == theirs && rows == refRows;
                    same = same && equal;
                    std::printf("rows %s, %s, %s: md5 %s (%d rows), reference md5 %s (%d rows): %s\n",
                                parts[0].toUtf8().constData(), set.name, db.name, mine.constData(), rows,
                                theirs.constData(), refRows, equal ? "same" : "DIFFERENT");
                }
                fillLists(db.alias, filterSets().front());
            }
        }
        if (!parser.values(check).isEmpty())
            std::printf("rows checked: %s\n", same ? "all the same" : "DIFFERENCES");
        if (yearDb) {
            yearDb->close();
            HostHandle::close(yearHandle);
        }
        monthDb.close();
        HostHandle::close(monthHandle);
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "production_bench: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "production_bench: %s\n", e.what());
        return 1;
    }
    return same ? 0 : 1;
}
