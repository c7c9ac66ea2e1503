#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::host::registers {

// A map whose rows the stock map nets: its pack name, the column of the
// day its row is counted on, and the sign its weights take.
struct StockSourceKind {
    QString map;
    QString dateColumn;
    int sign;
};

// The stock map's sources in the order its run copies them.
const QList<StockSourceKind> &stockSources();

// One source's CSV as the pack wrote it ("06-producao.csv").
struct StockSourceCsv {
    StockSourceKind kind;
    QString name;
    QByteArray csv;
};

// The stock map's register, header first: for every date, SIF category and
// SIF group the stock map nets, each source row that goes into it (TABELA
// the source's CSV, ID the row's number in it, DATA_REGISTRO its date as
// written), its weight with the stock map's sign (PESO_KG), the row's net
// before a negative net is shown as 0 (PESO_LIQUIDO) and whether it is
// (ZERADO, S or N). In the stock map's order, then the sources' and their
// rows'. False with *error when a CSV cannot be read, lacks a column or holds
// a weight that is no number.
bool stockRegister(const QList<StockSourceCsv> &sources, QList<QStringList> *records, QString *error);

// A stock row the map shows as 0 because its net was negative.
struct NegativeStock {
    QString date; // yyyy-MM-dd
    QString category;
    QString sif;
    QString net;  // as the CSVs write numbers
};

// The rows of a stock register marked ZERADO, once each, in its order.
QList<NegativeStock> negativeStock(const QList<QStringList> &records);

} // namespace kovra::host::registers
