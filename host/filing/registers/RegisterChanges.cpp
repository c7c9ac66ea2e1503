/*
 * Finds what changed between a register as filed and the same register as read now, and unpacks
 * gzip data in memory. compareRegisters locates the needed columns in each header, indexes today's
 * records by identity, then walks the filed ones to find those removed or altered; today's records
 * left unmatched are the added ones. Figures are compared as whole millionths, not as text, and
 * the changes come out grouped by map row. gunzip stands apart from the comparison and returns
 * either the whole content or an error.
 */
#include "RegisterChanges.h"

#include <QCoreApplication>
#include <QHash>

#include <zlib.h>

#include <algorithm>

namespace kovra::host::registers {

namespace {

// Where one register holds what the comparison reads.
struct Columns {
    QList<int> keys;
    int table = -1;
    int id = -1;
    QList<int> figures;
    // Stays -1 when the layout names no counted column, which switches that comparison off.
    int counted = -1;
};

// Looks up every column even after one is not found, but keeps only the first missing name for the
// message. The figures are placed in the order of figureColumns, so that an index into one list
// serves the other.
bool columnsOf(const RegisterLayout &layout, const QStringList &header, Columns *columns, QString *missing)
{
    auto place = [&](const QString &name) {
        const int at = int(header.indexOf(name));
        if (at < 0 && missing->isEmpty())
            *missing = name;
        return at;
    };
    for (const QString &key : layout.keys)
        columns->keys << place(key);
    columns->table = place(QStringLiteral("TABELA"));
    columns->id = place(QStringLiteral("ID"));
    for (const QString &figure : figureColumns(layout))
        columns->figures << place(figure);
    if (!layout.countedColumn.isEmpty())
        columns->counted = place(layout.countedColumn);
    return missing->isEmpty();
}

QStringList rowOf(const QStringList &record, const Columns &c)
{
    QStringList row;
    for (int at : c.keys)
        row << record.value(at);
    return row;
}

// The record's identity: its row, its table and its id, and which of the
// records of that identity it is (a register holds each once; should one
// hold it twice, the second matches the second).
QStringList identityOf(const QStringList &record, const Columns &c, QHash<QStringList, int> *seen)
{
    QStringList identity = rowOf(record, c);
    identity << record.value(c.table) << record.value(c.id);
    // The count before the increment is used, so equal records are numbered 0, 1 and so on. If a
    // record was filed twice and is now held once, number 0 matches and number 1 is reported as
    // removed.
    const int occurrence = (*seen)[identity]++;
    identity << QString::number(occurrence);
    return identity;
}

bool figuresOf(const QStringList &record, const Columns &c, const QStringList &names, QList<qint64> *values, QString *error)
{
    values->clear();
    for (int f = 0; f < c.figures.size(); ++f) {
        qint64 value = 0;
        if (!decimalMillionths(record.value(c.figures.at(f)), &value)) {
            *error = QCoreApplication::translate("PackRegisters", "%1 não é um número: %2").arg(names.at(f), record.value(c.figures.at(f)));
            return false;
        }
        *values << value;
    }
    return true;
}

} // namespace

QStringList figureColumns(const RegisterLayout &layout)
{
    QStringList columns;
    // Several map figures may rest on one register column; listing it once keeps a change in it
    // from being reported twice.
    for (const ProvedFigure &f : layout.figures)
        if (!columns.contains(f.registerColumn))
            columns << f.registerColumn;
    return columns;
}

// The row's keys are part of a record's identity, so a record that moved to another map row
// appears twice: removed from the old row and added to the new one. Each list must begin with its
// header; a header alone is a valid empty register.
bool compareRegisters(const RegisterLayout &layout, const QList<QStringList> &filed, const QList<QStringList> &now,
                      QList<RecordChange> *changes, QString *error)
{
    changes->clear();
    if (filed.isEmpty() || now.isEmpty()) {
        *error = QCoreApplication::translate("PackRegisters", "os registros não têm cabeçalho");
        return false;
    }
    // Each register gets its own positions, because the two headers may order their columns
    // differently.
    Columns f;
    Columns n;
    QString missing;
    if (!columnsOf(layout, filed.first(), &f, &missing) || !columnsOf(layout, now.first(), &n, &missing)) {
        *error = QCoreApplication::translate("PackRegisters", "os registros não têm a coluna %1").arg(missing);
        return false;
    }
    const QStringList names = figureColumns(layout);
    QHash<QStringList, int> rowOrder;
    const auto noteRow = [&](const QStringList &row) {
        if (!rowOrder.contains(row))
            rowOrder.insert(row, int(rowOrder.size()));
    };
    QHash<QStringList, int> seen;
    QHash<QStringList, qsizetype> today;
    for (qsizetype r = 1; r < now.size(); ++r)
        today.insert(identityOf(now.at(r), n, &seen), r);
    // The occurrence counts must start again for the filed register; carried over, they would
    // number its records after today's and nothing would match.
    seen.clear();
    QList<bool> matched(now.size(), false);
    QList<qint64> before;
    QList<qint64> after;
    for (qsizetype r = 1; r < filed.size(); ++r) {
        const QStringList &record = filed.at(r);
        const QStringList row = rowOf(record, f);
        noteRow(row);
        if (!figuresOf(record, f, names, &before, error))
            return false;
        const auto found = today.constFind(identityOf(record, f, &seen));
        RecordChange change;
        change.row = row;
        if (found == today.cend()) {
            change.kind = RecordChange::Removed;
            change.header = filed.first();
            change.record = record;
            // Only figures that were not zero are listed, but the removal is reported even when
            // none is.
            for (int i = 0; i < names.size(); ++i)
                if (before.at(i) != 0)
                    change.figures << RecordChange::Figure{names.at(i), before.at(i), 0};
            *changes << change;
            continue;
        }
        matched[*found] = true;
        const QStringList &current = now.at(*found);
        if (!figuresOf(current, n, names, &after, error))
            return false;
        change.kind = RecordChange::Altered;
        change.header = now.first();
        change.record = current;
        for (int i = 0; i < names.size(); ++i)
            if (before.at(i) != after.at(i))
                change.figures << RecordChange::Figure{names.at(i), before.at(i), after.at(i)};
        if (f.counted >= 0 && record.value(f.counted) != current.value(n.counted)) {
            change.countedFiled = record.value(f.counted);
            change.countedNow = current.value(n.counted);
        }
        // A matched record is reported only if something differs. Either counted value may be
        // empty, as when a blank was filled in, so both are tested.
        if (!change.figures.isEmpty() || !change.countedNow.isEmpty() || !change.countedFiled.isEmpty())
            *changes << change;
    }
    for (qsizetype r = 1; r < now.size(); ++r) {
        if (matched.at(r))
            continue;
        const QStringList &record = now.at(r);
        RecordChange change;
        change.kind = RecordChange::Added;
        change.row = rowOf(record, n);
        noteRow(change.row);
        change.header = now.first();
        change.record = record;
        if (!figuresOf(record, n, names, &after, error))
            return false;
        for (int i = 0; i < names.size(); ++i)
            if (after.at(i) != 0)
                change.figures << RecordChange::Figure{names.at(i), 0, after.at(i)};
        *changes << change;
    }
    // Rows rank in filed order, followed by rows found only today. The stable sort keeps the order
    // within a row: removed and altered records as filed, then the added ones.
    std::stable_sort(changes->begin(), changes->end(), [&](const RecordChange &a, const RecordChange &b) {
        return rowOrder.value(a.row) < rowOrder.value(b.row);
    });
    return true;
}

QByteArray gunzip(const QByteArray &bytes, QString *error)
{
    z_stream stream{};
    // 15 + 32: a gzip (or zlib) header is read and checked.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        *error = QCoreApplication::translate("PackRegisters", "a descompressão não pôde começar");
        return {};
    }
    // zlib counts in 32 bits: the input goes in slices.
    constexpr qsizetype slice = qsizetype(1) << 30;
    QByteArray out;
    qsizetype taken = 0;
    int result = Z_OK;
    while (taken < bytes.size()) {
        const qsizetype now = std::min(bytes.size() - taken, slice);
        // zlib's input pointer is not const by default, but inflate only reads through it.
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData() + taken));
        stream.avail_in = uInt(now);
        do {
            char chunk[1 << 16];
            stream.next_out = reinterpret_cast<Bytef *>(chunk);
            stream.avail_out = sizeof chunk;
            result = inflate(&stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END)
                break;
            out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
            // One member ended and more bytes follow: the next member.
            if (result == Z_STREAM_END && stream.avail_in > 0) {
                inflateReset(&stream);
                // Setting Z_OK keeps the loop going into the next member, whose output is appended
                // to the same buffer.
                result = Z_OK;
            }
        } while (result == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0));
        // Counts only the bytes inflate consumed, so that the check at the end can tell whether
        // the whole input was used.
        taken += now - qsizetype(stream.avail_in);
        if (result != Z_OK && result != Z_STREAM_END)
            break;
    }
    inflateEnd(&stream);
    // Input that is empty or cut short leaves the result short of Z_STREAM_END, so it is refused
    // and the partial output dropped.
    if (result != Z_STREAM_END || taken != bytes.size()) {
        *error = QCoreApplication::translate("PackRegisters", "não é um arquivo gzip inteiro");
        return {};
    }
    return out;
}

} // namespace kovra::host::registers
