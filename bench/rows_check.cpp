// Each statement given with --check against its reference (the text it
// replaced), on every database given with --conninfo: the md5 of the rows'
// contents, sorted, each value as the data layer reads it, and the rows'
// number, one line per check; then both statements' median times and their
// ratio on each database (run alternately, one untimed run each first). A
// difference is printed and makes the exit status 1.
//
//   rows_check --conninfo NAME=C [--conninfo NAME=C ...]
//              --check name=statement.sql=reference.sql [--check ...]
//              [--param name=type:value ...] [--runs 5]
//
// Parameter types: float, int, string, date (yyyy-MM-dd), datetime (ISO);
// a statement's parameters not given stay unbound.

#include "BenchSupport.h"
#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>
#include <memory>
#include <vector>

using namespace kovra::data;
namespace bench = kovra::bench;

namespace {

// The md5 of the rows' contents, sorted, and their number.
std::pair<QByteArray, int> rowsDigest(const QString &alias, const QString &sql, const QList<bench::Binding> &bindings)
{
    Query q(alias);
    q.setSql(sql);
    bench::bind(q, bindings);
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

struct Target {
    QString name;
    QString alias;
    HostHandle *handle = nullptr;
    std::unique_ptr<Database> database;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption conninfo(QStringLiteral("conninfo"), QStringLiteral("name=libpq connection string"),
                                      QStringLiteral("c"));
    const QCommandLineOption check(QStringLiteral("check"), QStringLiteral("name=statement.sql=reference.sql"),
                                   QStringLiteral("check"));
    const QCommandLineOption param(QStringLiteral("param"), QStringLiteral("name=type:value"), QStringLiteral("binding"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("timed runs of each (default 5; 0: none)"),
                                  QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({conninfo, check, param, runs});
    parser.process(app);
    if (!parser.isSet(conninfo) || !parser.isSet(check))
        parser.showHelp(2);
    const QList<bench::Binding> bindings = bench::parseBindings(parser.values(param));
    bool same = true;
    try {
        std::vector<Target> targets;
        int n = 0;
        for (const QString &c : parser.values(conninfo)) {
            Target t;
            t.name = c.section(QLatin1Char('='), 0, 0);
            t.alias = QStringLiteral("RowsCheck%1").arg(++n);
            t.handle = HostHandle::open(c.section(QLatin1Char('='), 1));
            t.database = std::make_unique<Database>(t.alias);
            t.database->attach(t.handle);
            targets.push_back(std::move(t));
        }
        for (const QString &c : parser.values(check)) {
            const QStringList parts = c.split(QLatin1Char('='));
            if (parts.size() != 3)
                throw std::runtime_error("--check takes name=statement.sql=reference.sql");
            const QString mine = bench::readFile(parts[1]);
            const QString reference = bench::readFile(parts[2]);
            for (const Target &t : targets) {
                const auto [digest, rows] = rowsDigest(t.alias, mine, bindings);
                const auto [refDigest, refRows] = rowsDigest(t.alias, reference, bindings);
                const bool equal = digest == refDigest && rows == refRows;
                same = same && equal;
                std::printf("rows %s, %s: md5 %s (%d rows), reference md5 %s (%d rows): %s\n",
                            parts[0].toUtf8().constData(), t.name.toUtf8().constData(), digest.constData(), rows,
                            refDigest.constData(), refRows, equal ? "same" : "DIFFERENT");
                const int timed = parser.value(runs).toInt();
                if (timed <= 0)
                    continue;
                std::vector<double> a, b;
                int ra = 0, rb = 0;
                bench::timeOnce(t.alias, mine, bindings, ra);
                bench::timeOnce(t.alias, reference, bindings, rb);
                for (int i = 0; i < timed; ++i) {
                    a.push_back(bench::timeOnce(t.alias, mine, bindings, ra));
                    b.push_back(bench::timeOnce(t.alias, reference, bindings, rb));
                }
                const double ma = bench::median(a), mb = bench::median(b);
                std::printf("time %s, %s: median %.1f ms, reference %.1f ms: %s / reference: %.2f\n",
                            parts[0].toUtf8().constData(), t.name.toUtf8().constData(), ma, mb,
                            parts[0].toUtf8().constData(), mb > 0 ? ma / mb : 0.0);
            }
        }
        std::printf("rows checked: %s\n", same ? "all the same" : "DIFFERENCES");
        for (Target &t : targets) {
            t.database->close();
            HostHandle::close(t.handle);
        }
    } catch (const DatabaseError &e) {
        std::fprintf(stderr, "rows_check: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "rows_check: %s\n", e.what());
        return 1;
    }
    return same ? 0 : 1;
}
