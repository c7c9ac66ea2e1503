// Compares a statement's time with the time PostgreSQL needs merely to read
// the source rows it works on, both run through the module's data layer (so
// parameters travel with the same types as in the product). Runs the two
// alternately and reports medians and their ratio: the machines are noisy,
// the ratio from one run is what to record.
//
//   statement_ratio --conninfo C --statement map.sql --baseline read.sql
//                   [--param name=float:1] [--param data_inicial=date:2026-03-01]
//                   [--runs 7] [--baseline-conninfo C2] [--name "slaughter / floor"]
//
// With --baseline-conninfo the baseline runs on that other database: the same
// statement as both files then compares two databases (a month inside a year
// of history against the month alone).
//
// The ratio is printed as "name: value" on a line of its own (--name, by
// default "statement / baseline"), so scripts and readers find it by name.
//
// Parameter types: float, int, string, date (yyyy-MM-dd), datetime (ISO).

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
#include <memory>
#include <vector>

using namespace kovra::data;
using namespace kovra::bench;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("libpq connection string"),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption statement(QStringLiteral("statement"), QStringLiteral("the statement to measure"),
                                       QStringLiteral("file"));
    const QCommandLineOption baseline(QStringLiteral("baseline"), QStringLiteral("reads the same source rows"),
                                      QStringLiteral("file"));
    const QCommandLineOption param(QStringLiteral("param"), QStringLiteral("name=type:value"), QStringLiteral("binding"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("runs of each (default 7)"),
                                  QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption baselineConninfo(QStringLiteral("baseline-conninfo"),
                                              QStringLiteral("run the baseline on this database instead"),
                                              QStringLiteral("conninfo"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("the ratio's name in the output"),
                                  QStringLiteral("name"), QStringLiteral("statement / baseline"));
    parser.addOptions({conninfo, statement, baseline, param, runs, baselineConninfo, name});
    parser.process(app);
    if (!parser.isSet(conninfo) || !parser.isSet(statement) || !parser.isSet(baseline))
        parser.showHelp(2);

    const QList<Binding> bindings = parseBindings(parser.values(param));

    try {
        HostHandle *handle = HostHandle::open(parser.value(conninfo));
        Database database(QStringLiteral("Bench"));
        database.attach(handle);
        HostHandle *otherHandle = nullptr;
        std::unique_ptr<Database> other;
        QString baselineAlias = QStringLiteral("Bench");
        if (parser.isSet(baselineConninfo)) {
            otherHandle = HostHandle::open(parser.value(baselineConninfo));
            other = std::make_unique<Database>(QStringLiteral("BenchBaseline"));
            other->attach(otherHandle);
            baselineAlias = QStringLiteral("BenchBaseline");
        }
        const QString measured = readFile(parser.value(statement));
        const QString reading = readFile(parser.value(baseline));
        int measuredRows = 0;
        int readingRows = 0;
        // One untimed run each warms the cache.
        timeOnce(QStringLiteral("Bench"), measured, bindings, measuredRows);
        timeOnce(baselineAlias, reading, bindings, readingRows);
        std::vector<double> a;
        std::vector<double> b;
        for (int i = 0; i < parser.value(runs).toInt(); ++i) {
            a.push_back(timeOnce(QStringLiteral("Bench"), measured, bindings, measuredRows));
            b.push_back(timeOnce(baselineAlias, reading, bindings, readingRows));
        }
        const double ma = median(a);
        const double mb = median(b);
        std::printf("statement: median %.1f ms (%d rows)\nbaseline:  median %.1f ms (%d rows)\n%s: %.2f\n", ma,
                    measuredRows, mb, readingRows, parser.value(name).toUtf8().constData(), mb > 0 ? ma / mb : 0.0);
        if (other) {
            other->close();
            HostHandle::close(otherHandle);
        }
        database.close();
        HostHandle::close(handle);
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "statement_ratio: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "statement_ratio: %s\n", e.what());
        return 1;
    }
    return 0;
}
