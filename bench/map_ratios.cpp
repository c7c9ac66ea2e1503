// A map statement's time against what bounds it, all from one run:
//  - the floor: the server merely reading the period's source rows;
//  - the plain form: the map's statement written level by level, without the
//    rewrites of the screen's statement;
//  - the same statement and period in a database holding a year of history
//    (optional), which must not make the month slower;
//  - optional parts (a statement each) that show where the time goes.
// Each round runs every statement once, alternately, through the module's
// data layer (so parameters travel with the product's types); medians of the
// rounds and their ratios are printed.
//
//   map_ratios --conninfo C [--year-conninfo Y] --statement map.sql --floor read.sql
//              [--name "interstate receiving"]
//              [--plain plain.sql] [--part name=file.sql ...]
//              [--param name=float:1] [--param data_inicial=date:2026-12-01] [--runs 7]

#include "BenchSupport.h"
#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace kovra::data;
using namespace kovra::bench;

namespace {

struct Measured {
    QString label;
    QString alias;
    QString sql;
    std::vector<double> times;
    int rows = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("the database of the month"),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption yearConninfo(QStringLiteral("year-conninfo"),
                                          QStringLiteral("the database with a year of history"), QStringLiteral("conninfo"));
    const QCommandLineOption statement(QStringLiteral("statement"), QStringLiteral("the map's statement"),
                                       QStringLiteral("file"));
    const QCommandLineOption floor(QStringLiteral("floor"), QStringLiteral("reads the period's source rows"),
                                   QStringLiteral("file"));
    const QCommandLineOption plain(QStringLiteral("plain"), QStringLiteral("the map written plainly"),
                                   QStringLiteral("file"));
    const QCommandLineOption part(QStringLiteral("part"), QStringLiteral("a part of the work, name=file"),
                                  QStringLiteral("part"));
    const QCommandLineOption param(QStringLiteral("param"), QStringLiteral("name=type:value"), QStringLiteral("binding"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("rounds (default 7)"), QStringLiteral("n"),
                                  QStringLiteral("7"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("the map's name in the ratios' names"),
                                  QStringLiteral("name"), QStringLiteral("statement"));
    parser.addOptions({conninfo, yearConninfo, statement, floor, plain, part, param, runs, name});
    parser.process(app);
    if (!parser.isSet(conninfo) || !parser.isSet(statement) || !parser.isSet(floor))
        parser.showHelp(2);

    const QList<Binding> bindings = parseBindings(parser.values(param));

    const QString month = QStringLiteral("Month");
    const QString year = QStringLiteral("Year");
    HostHandle *monthHandle = nullptr;
    HostHandle *yearHandle = nullptr;
    try {
        monthHandle = HostHandle::open(parser.value(conninfo));
        Database monthDb(month);
        monthDb.attach(monthHandle);
        std::unique_ptr<Database> yearDb;
        if (parser.isSet(yearConninfo)) {
            yearHandle = HostHandle::open(parser.value(yearConninfo));
            yearDb = std::make_unique<Database>(year);
            yearDb->attach(yearHandle);
        }

        std::vector<Measured> measured;
        const QString map = readFile(parser.value(statement));
        measured.push_back({QStringLiteral("statement"), month, map, {}, 0});
        measured.push_back({QStringLiteral("floor"), month, readFile(parser.value(floor)), {}, 0});
        if (parser.isSet(plain))
            measured.push_back({QStringLiteral("plain form"), month, readFile(parser.value(plain)), {}, 0});
        for (const QString &p : parser.values(part))
            measured.push_back({QStringLiteral("part ") + p.section(QLatin1Char('='), 0, 0), month,
                                readFile(p.section(QLatin1Char('='), 1)), {}, 0});
        if (yearDb) {
            measured.push_back({QStringLiteral("statement, year db"), year, map, {}, 0});
            measured.push_back({QStringLiteral("floor, year db"), year, measured[1].sql, {}, 0});
        }

        // One untimed round warms the caches.
        for (Measured &m : measured)
            timeOnce(m.alias, m.sql, bindings, m.rows);
        for (int i = 0; i < parser.value(runs).toInt(); ++i)
            for (Measured &m : measured)
                m.times.push_back(timeOnce(m.alias, m.sql, bindings, m.rows));

        std::map<QString, double> medians;
        for (const Measured &m : measured) {
            medians[m.label] = median(m.times);
            std::printf("%-22s median %8.1f ms (%d rows)\n", m.label.toUtf8().constData(), medians[m.label], m.rows);
        }
        auto ratio = [&](const char *a, const char *b) {
            const double den = medians[QString::fromLatin1(b)];
            return den > 0 ? medians[QString::fromLatin1(a)] / den : 0.0;
        };
        // Each ratio as "name: value" on a line of its own.
        const QByteArray mapName = parser.value(name).toUtf8();
        std::printf("%s / floor: %.2f\n", mapName.constData(), ratio("statement", "floor"));
        if (parser.isSet(plain))
            std::printf("%s / plain form: %.2f\n", mapName.constData(), ratio("statement", "plain form"));
        for (const QString &p : parser.values(part)) {
            const QString label = QStringLiteral("part ") + p.section(QLatin1Char('='), 0, 0);
            std::printf("%s, %s / floor: %.2f\n", mapName.constData(), label.toUtf8().constData(),
                        medians[label] / std::max(medians[QStringLiteral("floor")], 1e-9));
        }
        if (yearDb) {
            std::printf("year / month %s: %.2f\n(target year / month %s <= 1.1)\n", mapName.constData(),
                        ratio("statement, year db", "statement"), mapName.constData());
            std::printf("year / month %s floor: %.2f\n", mapName.constData(), ratio("floor, year db", "floor"));
        }
        if (yearDb)
            yearDb->close();
        yearDb.reset();
        monthDb.close();
        HostHandle::close(monthHandle);
        HostHandle::close(yearHandle);
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "map_ratios: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "map_ratios: %s\n", e.what());
        return 1;
    }
    return 0;
}
