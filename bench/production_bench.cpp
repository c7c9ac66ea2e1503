// The production map's statement, with its blocks switched off as a run
// without filters leaves them, against three references measured in the same
// run, alternately: the scan floor (reading the period's lot entries and
// weighings), the plain form (the statement as first written, without the
// shared production rows), and the same statement on a database holding a
// whole year (the month must not slow down with the history).
//
//   production_bench --conninfo MONTH [--year-conninfo YEAR] --map map.sql
//                    --floor floor.sql --plain plain.sql [--param name=type:value]
//                    [--runs 5]
//
// Parameter types: float, string (empty: null), date (yyyy-MM-dd).

#include "BenchSupport.h"
#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"
#include "U_KOVRA.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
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

// Milliseconds to open the statement (blocks off, as the screen's handler
// leaves them without filters) and fetch every row.
double timeMap(const QString &alias, const QString &sql, const QList<Binding> &bindings, int &rows)
{
    Query query(alias);
    query.setSql(sql);
    module::AlternaBlocosSQL(query, kBlocks, false);
    bench::bind(query, bindings);
    return bench::timedOpen(query, rows);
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
    const QCommandLineOption plain(QStringLiteral("plain"), QStringLiteral("the plain form"), QStringLiteral("file"));
    const QCommandLineOption param(QStringLiteral("param"), QStringLiteral("name=type:value"), QStringLiteral("binding"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("runs of each (default 5)"), QStringLiteral("n"),
                                  QStringLiteral("5"));
    parser.addOptions({month, year, map, floor, plain, param, runs});
    parser.process(app);
    if (!parser.isSet(month) || !parser.isSet(map) || !parser.isSet(floor) || !parser.isSet(plain))
        parser.showHelp(2);

    const QList<Binding> bindings = bench::parseBindings(parser.values(param));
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
        const QString plainSql = readFile(parser.value(plain));
        const QString alias = module::DataBaseAlias();
        int rMap = 0, rFloor = 0, rPlain = 0, rYear = 0;
        timeMap(alias, mapSql, bindings, rMap);
        timeMap(alias, floorSql, bindings, rFloor);
        timeMap(alias, plainSql, bindings, rPlain);
        if (yearDb)
            timeMap(QStringLiteral("Year"), mapSql, bindings, rYear);
        std::vector<double> tMap, tFloor, tPlain, tYear;
        for (int i = 0; i < parser.value(runs).toInt(); ++i) {
            tMap.push_back(timeMap(alias, mapSql, bindings, rMap));
            tFloor.push_back(timeMap(alias, floorSql, bindings, rFloor));
            tPlain.push_back(timeMap(alias, plainSql, bindings, rPlain));
            if (yearDb)
                tYear.push_back(timeMap(QStringLiteral("Year"), mapSql, bindings, rYear));
        }
        const double m = median(tMap), f = median(tFloor), p = median(tPlain);
        std::printf("map:        median %.1f ms (%d rows)\n", m, rMap);
        std::printf("scan floor: median %.1f ms\n", f);
        std::printf("plain form: median %.1f ms (%d rows)\n", p, rPlain);
        std::printf("map / floor:  %.2f (target <= 3)\n", m / f);
        std::printf("plain / map:  %.2f (target >= 2)\n", p / m);
        if (yearDb) {
            const double y = median(tYear);
            std::printf("map on the year's database: median %.1f ms (%d rows)\n", y, rYear);
            std::printf("year / month: %.2f (target <= 1.2)\n", y / m);
            yearDb->close();
            HostHandle::close(yearHandle);
        }
        if (rMap != rPlain)
            std::printf("WARNING: the plain form returned %d rows, the map %d\n", rPlain, rMap);
        monthDb.close();
        HostHandle::close(monthHandle);
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "production_bench: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "production_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
