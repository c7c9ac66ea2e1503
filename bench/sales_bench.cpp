// The two sales map statements (the screen's own files) on the large plant,
// all companies of the user, over one month, against:
//   - the floor: reading the period's orders and their items;
//   - the plain form: the maps' branches translated one by one;
//   - the same month in a database holding a year of history.
// Every statement runs through the module's data layer with the screen's
// parameter types; the runs alternate, medians are compared, and every
// ratio printed comes from this one run.
//
//   sales_bench --month C --year C --sql-dir D --bench-dir D
//               --from 2026-12-01 --to 2026-12-31 [--runs 7]

#include "BenchSupport.h"
#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace kovra::data;
using namespace kovra::bench;

namespace {

struct Period {
    QDate from;
    QDate to;
};

// Milliseconds to open the statement, with the screen's parameters, and
// fetch every row.
double timeOnce(const QString &alias, const QString &sql, const Period &period, int &rows)
{
    Query query(alias);
    query.setSql(sql);
    auto set = [&query](const char *name, auto &&apply) {
        if (Param *p = query.findParam(QString::fromLatin1(name)))
            apply(*p);
    };
    set("codigo_empresa", [](Param &p) { p.setAsFloat(0); });
    set("data_inicial", [&](Param &p) { p.setAsDate(period.from); });
    set("data_final", [&](Param &p) { p.setAsDate(period.to); });
    set("CODIGO_INSP", [](Param &p) { p.setAsFloat(0); });
    set("CODIGO_CATEGORIA", [](Param &p) { p.setAsFloat(0); });
    set("UF", [](Param &p) { p.setAsString(QStringLiteral("0")); });
    set("PAIS", [](Param &p) { p.setAsString(QStringLiteral("0")); });
    set("SIT_PED", [](Param &p) { p.setAsString(QStringLiteral("F")); });
    set("emp_permissao", [](Param &p) { p.setAsFloat(1); });
    set("SIT_OP", [](Param &p) { p.setAsString(QStringLiteral("R")); });
    return timedOpen(query, rows);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption month(QStringLiteral("month"), QStringLiteral("the one-month plant"), QStringLiteral("conninfo"));
    const QCommandLineOption year(QStringLiteral("year"), QStringLiteral("the plant with a year of history"),
                                  QStringLiteral("conninfo"));
    const QCommandLineOption sqlDir(QStringLiteral("sql-dir"), QStringLiteral("the screen's statements"), QStringLiteral("dir"));
    const QCommandLineOption benchDir(QStringLiteral("bench-dir"), QStringLiteral("floor and plain forms"), QStringLiteral("dir"));
    const QCommandLineOption from(QStringLiteral("from"), QStringLiteral("first day, yyyy-MM-dd"), QStringLiteral("date"));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("last day, yyyy-MM-dd"), QStringLiteral("date"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("runs of each (default 7)"), QStringLiteral("n"),
                                  QStringLiteral("7"));
    parser.addOptions({month, year, sqlDir, benchDir, from, to, runs});
    parser.process(app);
    for (const auto &required : {month, year, sqlDir, benchDir, from, to})
        if (!parser.isSet(required))
            parser.showHelp(2);
    const Period period{QDate::fromString(parser.value(from), Qt::ISODate), QDate::fromString(parser.value(to), Qt::ISODate)};

    try {
        HostHandle *monthHandle = HostHandle::open(parser.value(month));
        HostHandle *yearHandle = HostHandle::open(parser.value(year));
        Database monthDb(QStringLiteral("Month"));
        monthDb.attach(monthHandle);
        Database yearDb(QStringLiteral("Year"));
        yearDb.attach(yearHandle);
        const QString sql = parser.value(sqlDir) + QLatin1Char('/');
        const QString bench = parser.value(benchDir) + QLatin1Char('/');
        struct Case {
            const char *name;
            QString alias;
            QString text;
        };
        const std::vector<Case> cases{
            {"floor", QStringLiteral("Month"), readFile(bench + QStringLiteral("sales_floor.sql"))},
            {"interstate", QStringLiteral("Month"), readFile(sql + QStringLiteral("Q_RelMapaVendEst.sql"))},
            {"interstate plain", QStringLiteral("Month"), readFile(bench + QStringLiteral("sales_interstate_plain.sql"))},
            {"international", QStringLiteral("Month"), readFile(sql + QStringLiteral("Q_RelMapaVendInt.sql"))},
            {"international plain", QStringLiteral("Month"), readFile(bench + QStringLiteral("sales_international_plain.sql"))},
            {"interstate, year db", QStringLiteral("Year"), readFile(sql + QStringLiteral("Q_RelMapaVendEst.sql"))},
            {"international, year db", QStringLiteral("Year"), readFile(sql + QStringLiteral("Q_RelMapaVendInt.sql"))},
        };
        std::map<std::string, std::vector<double>> times;
        std::map<std::string, int> rows;
        for (const Case &c : cases) // one untimed run each warms the cache
            timeOnce(c.alias, c.text, period, rows[c.name]);
        for (int i = 0; i < parser.value(runs).toInt(); ++i)
            for (const Case &c : cases)
                times[c.name].push_back(timeOnce(c.alias, c.text, period, rows[c.name]));
        auto m = [&](const char *name) { return median(times[name]); };
        for (const Case &c : cases)
            std::printf("%-24s median %8.1f ms (%d rows)\n", c.name, m(c.name), rows[c.name]);
        // Each ratio as "name: value" on a line of its own, its target below it.
        const struct {
            const char *name;
            double value;
            const char *target;
        } ratios[]{
            {"interstate sales / floor", m("interstate") / m("floor"), "<= 3"},
            {"interstate sales / plain form", m("interstate") / m("interstate plain"), "< 1"},
            {"international sales / floor", m("international") / m("floor"), "<= 3"},
            {"international sales / plain form", m("international") / m("international plain"), "< 1"},
            {"year / month interstate sales", m("interstate, year db") / m("interstate"), "<= 1.1"},
            {"year / month international sales", m("international, year db") / m("international"), "<= 1.1"},
        };
        for (const auto &r : ratios)
            std::printf("%s: %.2f\n(target %s %s)\n", r.name, r.value, r.name, r.target);
        monthDb.close();
        yearDb.close();
        HostHandle::close(monthHandle);
        HostHandle::close(yearHandle);
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "sales_bench: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "sales_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
