/*
 * Nets signed weights from several source CSVs per day, category and SIF group, and lists the
 * source rows behind each net. stockRegister finds each CSV's columns by header name, gathers the
 * rows in a map ordered by that three-part key, and turns the map into records once all sources
 * have been read. negativeStock goes the other way and picks from such records the keys whose net
 * fell below zero. The two share the column names and the rule that the records of one key stand
 * together.
 */
#include "StockRegister.h"

#include "Csv.h"
#include "RegisterProof.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <map>
#include <tuple>

namespace kovra::host::registers {

// Built once, on first use. stockRegister multiplies each weight by the sign, so production and
// receipts add to the net and sales take from it.
const QList<StockSourceKind> &stockSources()
{
    static const QList<StockSourceKind> sources{
        {QStringLiteral("producao"), QStringLiteral("DATA_PRODUCAO"), 1},
        {QStringLiteral("recebimento-interestadual"), QStringLiteral("DATA_RECEPCAO"), 1},
        {QStringLiteral("recebimento-importacao"), QStringLiteral("DATA_RECEPCAO"), 1},
        {QStringLiteral("vendas-interestaduais"), QStringLiteral("DATA_FATURAMENTO"), -1},
        {QStringLiteral("vendas-internacionais"), QStringLiteral("DATA_FATURAMENTO"), -1},
    };
    return sources;
}

namespace {

// A code as the stock map's work table keeps it: a missing one is 0, and
// the number reads as the stock map's CSV writes it.
bool codeOf(const QString &text, qint64 *millionths, QString *written)
{
    // Writing the number back from its millionths gives codes of equal value one spelling, so rows
    // that share a key also share the text kept in StockRow.
    if (!decimalMillionths(text, millionths))
        return false;
    *written = millionthsText(*millionths);
    return true;
}

// Orders by date text, then category, then SIF group, the codes in millionths. With dates as
// yyyy-MM-dd the text order is also the order of the days.
struct StockKey {
    QString date;
    qint64 category;
    qint64 sif;
    bool operator<(const StockKey &other) const
    {
        return std::tie(date, category, sif) < std::tie(other.date, other.category, other.sif);
    }
};

struct Contribution {
    QString table;
    qsizetype row;
    QString when;
    qint64 weight;
};

struct StockRow {
    QString category;
    QString sif;
    // Sum of the signed weights in millionths. It stays below zero here; ZERADO only reports that
    // the map shows 0.
    qint64 net = 0;
    QList<Contribution> contributions;
};

} // namespace

bool stockRegister(const QList<StockSourceCsv> &sources, QList<QStringList> *records, QString *error)
{
    std::map<StockKey, StockRow> rows;
    for (const StockSourceCsv &source : sources) {
        QList<QStringList> csvRows;
        if (QString why; !csv::read(source.csv, &csvRows, &why)) {
            *error = QCoreApplication::translate("PackRegisters", "%1 não pode ser lido: %2").arg(source.name, why);
            return false;
        }
        // A CSV without even a header adds nothing and is no error.
        if (csvRows.isEmpty())
            continue;
        const QStringList &header = csvRows.first();
        const QStringList columns{source.kind.dateColumn, QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("CODIGO_INSPECAO"),
                                  QStringLiteral("QUANTIDADE")};
        QList<int> at;
        for (const QString &column : columns) {
            at << int(header.indexOf(column));
            if (at.last() < 0) {
                *error = QCoreApplication::translate("PackRegisters", "%1 não tem a coluna %2").arg(source.name, column);
                return false;
            }
        }
        for (qsizetype r = 1; r < csvRows.size(); ++r) {
            const QStringList &row = csvRows.at(r);
            // The work table takes the day of the row's date, and 0 for a
            // row without category or SIF group.
            const QString when = row.value(at[0]);
            // "2026-03-05 08:00:00" and "2026-03-05 14:20:00" both give the day 2026-03-05 and are
            // netted together, while each contribution keeps its full text.
            StockKey key{when.left(10), 0, 0};
            QString category, sif;
            qint64 weight = 0;
            if (!codeOf(row.value(at[1]), &key.category, &category) || !codeOf(row.value(at[2]), &key.sif, &sif)
                || !decimalMillionths(row.value(at[3]), &weight)) {
                *error = QCoreApplication::translate("PackRegisters", "%1, linha %2: categoria, grupo SIF ou peso não é um número")
                             .arg(source.name)
                             .arg(r);
                return false;
            }
            StockRow &stock = rows[key];
            stock.category = category;
            stock.sif = sif;
            // A production row of 10 and a sale of 12.5 on one key give 10 - 12.5 = -2.5, and both
            // rows stay listed as contributions.
            stock.net += weight * source.kind.sign;
            stock.contributions << Contribution{source.name, r, when, weight * source.kind.sign};
        }
    }
    // The output is touched only now, so a failed read leaves *records as the caller passed it.
    records->clear();
    *records << QStringList{QStringLiteral("DATA"),   QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("CODIGO_INSPECAO"),
                            QStringLiteral("TABELA"), QStringLiteral("ID"),               QStringLiteral("DATA_REGISTRO"),
                            QStringLiteral("PESO_KG"), QStringLiteral("PESO_LIQUIDO"),    QStringLiteral("ZERADO")};
    for (const auto &[key, stock] : rows) {
        const QString net = millionthsText(stock.net);
        const QString clamped = stock.net < 0 ? QStringLiteral("S") : QStringLiteral("N");
        for (const Contribution &c : stock.contributions)
            *records << QStringList{key.date,  stock.category,          stock.sif, c.table, QString::number(c.row),
                                    c.when,    millionthsText(c.weight), net,       clamped};
    }
    return true;
}

QList<NegativeStock> negativeStock(const QList<QStringList> &records)
{
    QList<NegativeStock> negative;
    if (records.isEmpty())
        return negative;
    const QStringList &header = records.first();
    const int date = int(header.indexOf(QStringLiteral("DATA")));
    const int category = int(header.indexOf(QStringLiteral("ID_CATEGORIA_SIF")));
    const int sif = int(header.indexOf(QStringLiteral("CODIGO_INSPECAO")));
    const int net = int(header.indexOf(QStringLiteral("PESO_LIQUIDO")));
    const int clamped = int(header.indexOf(QStringLiteral("ZERADO")));
    // Records that lack one of these columns give an empty result, not an error.
    if (std::min({date, category, sif, net, clamped}) < 0)
        return negative;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList &record = records.at(r);
        if (record.value(clamped) != QLatin1String("S"))
            continue;
        const NegativeStock row{record.value(date), record.value(category), record.value(sif), record.value(net)};
        // Comparing with the last entry is enough because stockRegister writes the records of a
        // key one after another; in another order a key could come out twice.
        if (!negative.isEmpty() && negative.last().date == row.date && negative.last().category == row.category
            && negative.last().sif == row.sif)
            continue;
        negative << row;
    }
    return negative;
}

} // namespace kovra::host::registers
