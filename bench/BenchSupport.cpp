/*
 * Parses command-line values, loads SQL files and times statements for the benchmarks. timeOnce
 * runs the whole path on a fresh Query: SQL first, then the values, since bind looks parameters up
 * by name on the query, then the timed open.
 */
#include "BenchSupport.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace kovra::bench {

using data::Param;
using data::Query;

QList<Binding> parseBindings(const QStringList &params)
{
    QList<Binding> bindings;
    for (const QString &p : params) {
        // Only the first '=' and the first ':' split, so at=datetime:2026-12-01T08:30 keeps 08:30
        // in its value.
        const QString rest = p.section(QLatin1Char('='), 1);
        bindings.append({p.section(QLatin1Char('='), 0, 0), rest.section(QLatin1Char(':'), 0, 0),
                         rest.section(QLatin1Char(':'), 1)});
    }
    return bindings;
}

QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void bind(Query &query, const QList<Binding> &bindings)
{
    // Applied in list order: a later binding of the same name replaces an earlier one.
    for (const Binding &b : bindings) {
        Param *p = query.findParam(b.name);
        if (!p)
            continue;
        if (b.type == QLatin1String("float"))
            p->setAsFloat(b.value.toDouble());
        else if (b.type == QLatin1String("int"))
            p->setAsInteger(b.value.toInt());
        else if (b.type == QLatin1String("date"))
            p->setAsDate(QDate::fromString(b.value, Qt::ISODate));
        else if (b.type == QLatin1String("datetime"))
            p->setAsDateTime(QDateTime::fromString(b.value, Qt::ISODate));
        else
            p->setAsString(b.value);
    }
}

double timedOpen(Query &query, int &rows)
{
    QElapsedTimer timer;
    timer.start();
    query.open();
    // Counted before the clock is read, so fetching done for the count is timed too.
    rows = query.recordCount();
    return double(timer.nsecsElapsed()) / 1e6;
}

double timeOnce(const QString &alias, const QString &sql, const QList<Binding> &bindings, int &rows)
{
    Query query(alias);
    query.setSql(sql);
    bind(query, bindings);
    return timedOpen(query, rows);
}

double median(std::vector<double> values)
{
    // Zero rounds give an empty list, and n / 2 - 1 would wrap around.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Sorted 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace kovra::bench
