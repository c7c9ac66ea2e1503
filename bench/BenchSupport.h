#pragma once

// What the statement benchmarks share: parameters given on the command line,
// one timed open of a statement through the data layer (so parameters travel
// with the product's types), and the median the ratios are taken from.

#include "Query.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kovra::bench {

struct Binding {
    QString name;
    QString type; // float, int, string, date (yyyy-MM-dd), datetime (ISO)
    QString value;
};

// The values given as name=type:value, one per --param.
QList<Binding> parseBindings(const QStringList &params);

QString readFile(const QString &path);

// Binds the values the statement has parameters for; the others belong to
// the other statement of the comparison.
void bind(data::Query &query, const QList<Binding> &bindings);

// Milliseconds to open the prepared query and fetch every row.
double timedOpen(data::Query &query, int &rows);

// Milliseconds to open the statement on that alias with those values and
// fetch every row.
double timeOnce(const QString &alias, const QString &sql, const QList<Binding> &bindings, int &rows);

double median(std::vector<double> values);

} // namespace kovra::bench
