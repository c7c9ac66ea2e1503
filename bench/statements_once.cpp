// Each of the filing pack's distinct map statements run once, alone, one
// after the other on one connection, through the module's data layer (so
// parameters travel with the product's types); prints each time and their
// sum, the denominator of the pack's "pack / distinct statements" ratio.
// Statements with optional blocks get them switched off, as a run without
// filters leaves them.
//
//   statements_once --conninfo C --statement name=file.sql [--statement ...]
//                   [--param name=type:value ...]

#include "BenchSupport.h"
#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"
#include "U_KOVRA.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

using namespace kovra;
using namespace kovra::data;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("the database"), QStringLiteral("c"));
    const QCommandLineOption statement(QStringLiteral("statement"), QStringLiteral("name=file.sql"), QStringLiteral("s"));
    const QCommandLineOption param(QStringLiteral("param"), QStringLiteral("name=type:value"), QStringLiteral("binding"));
    parser.addOptions({conninfo, statement, param});
    parser.process(app);
    if (!parser.isSet(conninfo) || !parser.isSet(statement))
        parser.showHelp(2);
    const QList<bench::Binding> bindings = bench::parseBindings(parser.values(param));
    try {
        HostHandle *handle = HostHandle::open(parser.value(conninfo));
        Database db(module::DataBaseAlias());
        db.attach(handle);
        double sum = 0;
        for (const QString &s : parser.values(statement)) {
            const QString name = s.section(QLatin1Char('='), 0, 0);
            const QString sql = bench::readFile(s.section(QLatin1Char('='), 1));
            Query query(module::DataBaseAlias());
            query.setSql(sql);
            QStringList blocks;
            static const QRegularExpression marker(QStringLiteral("/\\*([A-Z_]+)\\(I\\)\\*/"));
            for (auto it = marker.globalMatch(sql); it.hasNext();) {
                const QString block = it.next().captured(1);
                if (!blocks.contains(block))
                    blocks << block;
            }
            if (!blocks.isEmpty())
                module::AlternaBlocosSQL(query, blocks, false);
            bench::bind(query, bindings);
            int rows = 0;
            const double ms = bench::timedOpen(query, rows);
            sum += ms;
            std::printf("statement %s alone: %.1f ms (%d rows)\n", name.toUtf8().constData(), ms, rows);
        }
        std::printf("distinct statements, each once alone: %.1f ms\n", sum);
        db.close();
        HostHandle::close(handle);
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "statements_once: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "statements_once: %s\n", e.what());
        return 1;
    }
    return 0;
}
