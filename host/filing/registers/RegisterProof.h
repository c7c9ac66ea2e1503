#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace kovra::host::registers {

// A figure of a map's row and the register's column whose values, summed
// over the row's records, make it. countedOnly: only the records of the row
// that counts the lot in the totals (the register's counted column says
// which), as the map's once-per-lot columns add them.
struct ProvedFigure {
    QString mapColumn;
    QString registerColumn;
    bool countedOnly = false;
    // The map shows a negative sum as 0: netColumn holds, on every record of
    // the row, the sum before that, and clampedColumn says S where the row
    // shows 0 for a negative sum, N elsewhere.
    QString netColumn = {};
    QString clampedColumn = {};
};

// What a map's register holds and how it is proved against the map's CSV.
struct RegisterLayout {
    QString map;       // the pack's name of the map ("abate")
    QString statement; // the register's statement among the resources
    QStringList keys;  // the map row's key columns, as the map's CSV names them
    QList<ProvedFigure> figures;
    QString countedColumn; // 'S' on the row that counts the record in the totals
    // The map nets its records per day (this register column) and shows a
    // day's net below zero as 0: the row's figure is the sum of the days'
    // nets so clamped, and the clampedColumn says 'S' on every record of a
    // day the map shows as 0, 'N' on the others.
    QString dayColumn{};
    QString clampedColumn{};
    // Made from the rows of other maps of the pack, not by a statement.
    bool fromMaps = false;
    // The statement for the map's "manual" kind (BatchResult::kind), where
    // the map has one.
    QString manualStatement{};
};

// The register's statement for the kind of the map's statement that ran.
QString registerStatement(const RegisterLayout &layout, const QString &kind);

// The maps whose registers the pack writes, in the pack's order.
const QList<RegisterLayout> &registerLayouts();

// The columns' places in a header, in the names' order; empty, with the
// first name it lacks in *missing, when one is not there.
QList<int> columnsOf(const QStringList &header, const QStringList &names, QString *missing);

// A number as the CSVs write it ("-1615.9", "12", empty for none) in
// millionths, so that sums are exact: false when it is no such number (more
// than six decimals, a thousands separator, an exponent, too large).
bool decimalMillionths(const QString &text, qint64 *value);

// The millionths back as the CSVs write numbers.
QString millionthsText(qint64 value);

// A register's figures summed per map row (its keys) as the map adds them:
// the once-per-lot figures on the counting row only, a day netted below zero
// as 0 where the map nets per day. A clamped figure's sum is its net, before
// the clamp, with what the records say of it in marks. records: how many
// records each row has. False, with problems, when a column is missing;
// problems also names every figure that is no number and every record that
// misstates its day.
struct RegisterSums {
    QHash<QStringList, QList<qint64>> sums;
    QHash<QStringList, qsizetype> records;
    QHash<QStringList, QList<QStringList>> marks;
    QStringList problems;
};
bool sumRegister(const RegisterLayout &layout, const QList<QStringList> &registerRecords, RegisterSums *into);

// The same sums taken one record at a time, for a register too large to
// hold: start with the header (false, with the problem, when a column is
// missing; the records after it are then ignored), add each record, and
// finish for what sumRegister gives.
class RegisterSummer {
public:
    explicit RegisterSummer(const RegisterLayout &layout);
    ~RegisterSummer();
    RegisterSummer(const RegisterSummer &) = delete;
    RegisterSummer &operator=(const RegisterSummer &) = delete;

    bool start(const QStringList &header);
    void add(const QStringList &record);
    bool finish(RegisterSums *into);

private:
    struct State;
    const RegisterLayout &layout_;
    RegisterSums sums_;
    std::unique_ptr<State> s_;
};

// Every row of the map's CSV against its register's records (header first):
// the figures summed over each row's records must equal the row's exactly;
// a map without figures must have as many records of each row as it has
// rows of it.
// Each difference is one line naming the row by its keys and the figure
// with both values; a record whose keys are no row of the map is one too.
// A CSV that cannot be read, or lacks a column, is one line saying so.
QStringList proveRegister(const RegisterLayout &layout, const QByteArray &mapCsv, const QList<QStringList> &registerRecords);
// The same proof of sums already taken (complete: what sumRegister or
// RegisterSummer::finish returned).
QStringList proveSums(const RegisterLayout &layout, const QByteArray &mapCsv, const RegisterSums &summed, bool complete);

// The bytes as a gzip member (readable with zcat); empty with *error when
// the compression fails.
QByteArray gzip(const QByteArray &bytes, QString *error);

// The same member written a piece at a time, so that the text it packs is
// never whole in memory: the packed bytes of all the pieces appended, in
// order, give what gzip() gives for their concatenation.
class GzipWriter {
public:
    GzipWriter();
    ~GzipWriter();
    GzipWriter(const GzipWriter &) = delete;
    GzipWriter &operator=(const GzipWriter &) = delete;

    // False, with *error, when the compression fails (then and after).
    bool append(QByteArrayView bytes, QString *error);
    // The member's last bytes; what was packed is taken out with it.
    bool finish(QByteArray *packed, QString *error);

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace kovra::host::registers
