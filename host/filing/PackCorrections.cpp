/*
 * Finds what changed between a map's filed CSV and the one made now, and writes the result as a
 * PDF with a CSV beside it. correctRows pairs the rows of both sides by key and lists the
 * differences; attachRecords then hangs record changes on those rows, and must run second because
 * correctRows clears the list. pdfRows and correctionsCsv each walk the same CorrectionsDocument,
 * one for the clerk's eye and one as data. Figures stay whole millionths in qint64 until they are
 * turned into text. correctionsRefusal judges the target path beforehand, and writeCorrections
 * checks the folders again through descriptors before it writes.
 */
#include "PackCorrections.h"

#include "OutputFiles.h"
#include "PackCover.h"
#include "PackFiles.h"
#include "RecordWords.h"

#include "Csv.h"
#include "DataPipeline.h"
#include "LayoutLoader.h"
#include "Printing.h"
#include "Report.h"
#include "ReportItem.h"
#include "SafeFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kovra::host {

namespace {

using registers::RecordChange;

// The words of the documents, in the pack's language.
namespace text {
// The row words are feminine to agree with "linha" and the record words masculine to agree with
// "registro", so the two sets cannot be merged.
const QString rowAltered = QStringLiteral("alterada");
const QString rowAdded = QStringLiteral("incluída");
const QString rowRemoved = QStringLiteral("excluída");
const QString recordAltered = QStringLiteral("alterado");
const QString recordAdded = QStringLiteral("incluído");
const QString recordRemoved = QStringLiteral("excluído");
} // namespace text

// RecordsOnly shares the word of Altered only to complete the switch: both writers ask for a word
// just for rows of the other kinds.
QString rowWord(RowCorrection::Kind kind)
{
    switch (kind) {
    case RowCorrection::Added:
        return text::rowAdded;
    case RowCorrection::Removed:
        return text::rowRemoved;
    case RowCorrection::Altered:
    case RowCorrection::RecordsOnly:
        break;
    }
    return text::rowAltered;
}

QString recordWord(RecordChange::Kind kind)
{
    switch (kind) {
    case RecordChange::Added:
        return text::recordAdded;
    case RecordChange::Removed:
        return text::recordRemoved;
    case RecordChange::Altered:
        break;
    }
    return text::recordAltered;
}

// The rows of a map compared whole, as the verify compares them: a map
// without keys of its own.
void wholeRows(const QList<QStringList> &filed, const QList<QStringList> &now, QList<RowCorrection> *rows)
{
    // The limit is the largest int so that the list of examples is not cut short: here each
    // difference is a correction to make, not a sample.
    const packfiles::RowComparison diff = packfiles::compareRows(filed, now, std::numeric_limits<int>::max());
    for (const packfiles::RowChange &c : diff.first) {
        RowCorrection row;
        row.kind = c.kind == packfiles::RowChange::Added     ? RowCorrection::Added
                   : c.kind == packfiles::RowChange::Removed ? RowCorrection::Removed
                                                             : RowCorrection::Altered;
        // keys, key and cells stay empty. That is how the rest of the code knows such a row:
        // rowNamed names it by its text, attachRecords keeps it out of its index, and the writers
        // print it whole.
        row.filedRow = c.before;
        row.nowRow = c.after;
        *rows << row;
    }
}

// The places follow the order of names, not of the header: in the header A, B, C the names C, A
// give 2, 0. One missing name empties the whole answer, so a caller can compare sizes to learn
// whether all were found.
QList<int> placesOf(const QStringList &header, const QStringList &names)
{
    QList<int> places;
    for (const QString &name : names) {
        const int at = int(header.indexOf(name));
        if (at < 0)
            return {};
        places << at;
    }
    return places;
}

// A key's rows of one side.
using RowsByKey = QHash<QStringList, QList<qsizetype>>;

// Called once per side with the same order list, so the filed side's keys come first, in file
// order, followed by those found only in the new side. Rows that share a key are all kept under
// it.
void groupRows(const QList<QStringList> &records, const QList<int> &keys, RowsByKey *byKey, QList<QStringList> *order)
{
    // Record 0 is the header. An empty list makes no pass at all.
    for (qsizetype r = 1; r < records.size(); ++r) {
        QStringList key;
        for (int at : keys)
            key << records.at(r).value(at);
        auto found = byKey->find(key);
        if (found == byKey->end()) {
            found = byKey->insert(key, {});
            // A key new to this side's hash may already be listed by the other side. Without the
            // test it would be corrected twice.
            if (!order->contains(key))
                *order << key;
        }
        found->append(r);
    }
}

// The sum of a figure over a key's rows, exactly.
bool sumOf(const QList<QStringList> &records, const QList<qsizetype> &rows, int column, qint64 *sum, QString *error)
{
    *sum = 0;
    for (qsizetype r : rows) {
        // Whole millionths keep the sum exact: 0.1 and 0.2 are 100000 and 200000 and give 300000,
        // where doubles would leave a remainder that looks like a change.
        qint64 value = 0;
        if (!registers::decimalMillionths(records.at(r).value(column), &value)) {
            *error = QCoreApplication::translate("PackCorrections", "%1 não é um número: %2")
                         .arg(records.first().value(column), records.at(r).value(column));
            return false;
        }
        *sum += value;
    }
    return true;
}

// Puts all rows of a key into one field, each as its own CSV line, so that a repeated key still
// fits a single correction.
QString joinedRows(const QList<QStringList> &records, const QList<qsizetype> &rows)
{
    QStringList lines;
    for (qsizetype r : rows)
        lines << csv::line(records.at(r));
    return lines.join(QStringLiteral(" | "));
}

} // namespace

// Keys A, B with values 1, 2 give "A=1, B=2". A value missing at the end of the list leaves "B="
// and does not fail.
QString rowText(const QStringList &keys, const QStringList &values)
{
    QStringList parts;
    for (qsizetype i = 0; i < keys.size(); ++i)
        parts << keys.at(i) + QLatin1Char('=') + values.value(i);
    return parts.join(QStringLiteral(", "));
}

// Rows are grouped by key on each side, groups equal in the columns both sides have are dropped,
// and each group left becomes one correction with its figures summed. A cell that is not a number
// makes it return false partway, when the list may already hold some rows, so the list is of use
// only after true.
bool correctRows(const registers::RegisterLayout *layout, const QByteArray &filedCsv, const QByteArray &nowCsv,
                 QList<RowCorrection> *rows, QString *error)
{
    rows->clear();
    QList<QStringList> filed;
    QList<QStringList> now;
    if (!csv::read(filedCsv, &filed, error) || !csv::read(nowCsv, &now, error))
        return false;
    QStringList figureNames;
    if (layout)
        for (const registers::ProvedFigure &f : layout->figures)
            figureNames << f.mapColumn;
    // value(0) gives an empty header for a side without records, where first() would not be
    // allowed.
    const QStringList filedHeader = filed.value(0);
    const QStringList nowHeader = now.value(0);
    const QList<int> filedKeys = layout ? placesOf(filedHeader, layout->keys) : QList<int>{};
    const QList<int> nowKeys = layout ? placesOf(nowHeader, layout->keys) : QList<int>{};
    // Both lists follow figureNames, so one index f picks the same figure on each side even if the
    // two CSVs order their columns differently.
    const QList<int> filedFigures = placesOf(filedHeader, figureNames);
    const QList<int> nowFigures = placesOf(nowHeader, figureNames);
    // A side with no rows at all (a map that had none) has no header either.
    const bool filedKeyed = filed.isEmpty() || (!filedKeys.isEmpty() && filedFigures.size() == figureNames.size());
    const bool nowKeyed = now.isEmpty() || (!nowKeys.isEmpty() && nowFigures.size() == figureNames.size());
    // Without keys, or with a key or figure column missing from a side that has records, rows
    // cannot be paired by key. Comparing them whole still finds the differences, but without cells
    // for single columns.
    if (!layout || layout->keys.isEmpty() || !filedKeyed || !nowKeyed) {
        wholeRows(filed, now, rows);
        return true;
    }
    // The other columns both sides have, compared as text.
    QStringList others;
    // A column that only one side has is left out, so a map that gained or lost a column does not
    // show all its rows as altered.
    for (const QString &column : filedHeader)
        if (!layout->keys.contains(column) && !figureNames.contains(column) && nowHeader.contains(column))
            others << column;
    const QStringList common = QStringList(layout->keys) + figureNames + others;
    RowsByKey filedByKey;
    RowsByKey nowByKey;
    QList<QStringList> order;
    groupRows(filed, filedKeys, &filedByKey, &order);
    groupRows(now, nowKeys, &nowByKey, &order);
    const auto projected = [&](const QList<QStringList> &records, const QList<qsizetype> &of) {
        // By here each name in common is in both headers. If one were not, placesOf would return
        // nothing, every line would be blank and different rows would pass as equal.
        const QList<int> places = placesOf(records.first(), common);
        QStringList lines;
        for (qsizetype r : of) {
            QStringList fields;
            for (int at : places)
                fields << records.at(r).value(at);
            lines << csv::line(fields);
        }
        // Sorting makes the comparison ignore the order of rows within a key: two rows that merely
        // swapped places are no correction.
        lines.sort();
        return lines;
    };
    for (const QStringList &key : order) {
        const QList<qsizetype> a = filedByKey.value(key);
        const QList<qsizetype> b = nowByKey.value(key);
        // The emptiness tests come first for a second reason: projected reads records.first(),
        // which a side without records does not have.
        if (!a.isEmpty() && !b.isEmpty() && projected(filed, a) == projected(now, b))
            continue;
        RowCorrection row;
        // Each key came from at least one side, so a and b are never both empty.
        row.kind = a.isEmpty() ? RowCorrection::Added : b.isEmpty() ? RowCorrection::Removed : RowCorrection::Altered;
        row.keys = layout->keys;
        row.key = key;
        row.filedRow = a.isEmpty() ? QString() : joinedRows(filed, a);
        row.nowRow = b.isEmpty() ? QString() : joinedRows(now, b);
        for (int f = 0; f < figureNames.size(); ++f) {
            // An absent side keeps the sum 0, so an added row with 12.5 gets the difference 12.5
            // and a removed one gets -12.5.
            qint64 before = 0;
            qint64 after = 0;
            if ((!a.isEmpty() && !sumOf(filed, a, filedFigures.at(f), &before, error))
                || (!b.isEmpty() && !sumOf(now, b, nowFigures.at(f), &after, error)))
                return false;
            // An altered row can end up with no cells: under one key, rows of 3 and 5 that became
            // 4 and 4 both sum to 8. The writers then show the rows whole, so the change is still
            // seen.
            if (row.kind == RowCorrection::Altered && before == after)
                continue;
            RowCorrection::Cell cell;
            cell.column = figureNames.at(f);
            cell.number = true;
            cell.filedValue = before;
            cell.nowValue = after;
            // The text is empty for an absent side, which keeps it apart from a side whose sum
            // really is zero.
            cell.filed = a.isEmpty() ? QString() : registers::millionthsText(before);
            cell.now = b.isEmpty() ? QString() : registers::millionthsText(after);
            // Only the PDF rounds to these decimals; the CSV takes the text made from the
            // millionths.
            cell.decimals = registers::figureUnit(registers::registerColumnOf(*layout, cell.column), false).decimals;
            row.cells << cell;
        }
        // Text has no sum, so it can be compared only when the key has exactly one row on each
        // side. With repeated keys nothing says which filed row matches which new one.
        if (row.kind == RowCorrection::Altered && a.size() == 1 && b.size() == 1)
            for (const QString &column : others) {
                const QString before = filed.at(a.first()).value(filedHeader.indexOf(column));
                const QString after = now.at(b.first()).value(nowHeader.indexOf(column));
                if (before != after)
                    row.cells << RowCorrection::Cell{column, before, after};
            }
        *rows << row;
    }
    return true;
}

// A change finds its row by comparing change.row with RowCorrection::key element by element, so
// both must list the key values in the same order, that of keys.
void attachRecords(const QStringList &keys, const QList<RecordChange> &changes, QList<RowCorrection> *rows)
{
    // Holds positions and not pointers, because a row appended below may move the list's storage.
    QHash<QStringList, qsizetype> at;
    for (qsizetype i = 0; i < rows->size(); ++i)
        if (!(*rows)[i].keys.isEmpty())
            at.insert((*rows)[i].key, i);
    for (const RecordChange &change : changes) {
        auto found = at.constFind(change.row);
        if (found == at.cend()) {
            // The map's own row did not change although a record behind it did, for instance when
            // two record changes cancel out in the sum. It gets a row of its own kind, which the
            // counts of rows to correct leave out.
            RowCorrection row;
            row.kind = RowCorrection::RecordsOnly;
            row.keys = keys;
            row.key = change.row;
            *rows << row;
            // Indexed at once, so that later changes with the same key join this row and do not
            // each start another.
            found = at.insert(change.row, rows->size() - 1);
        }
        (*rows)[*found].records << change;
    }
}

namespace {

// A CSV line of the document.
QStringList csvLine(const MapCorrections &map, const QString &row, const QString &record, const QString &table,
                    const QString &id, const QString &change, const QString &column, const QString &filed,
                    const QString &now, const QString &difference)
{
    // The order of these fields must match the header line in correctionsCsv, since nothing but
    // position ties them together.
    return {map.stem, row, record, table, id, change, column, filed, now, difference};
}

// Now minus filed: from 12.5 to 10 gives -2.5. A text column gets an empty field, not a zero.
QString difference(bool number, qint64 filed, qint64 now)
{
    return number ? registers::millionthsText(now - filed) : QString();
}

// A row without keys is named by its own text, taken from the filed side unless the row was added
// and has only the new one.
QString rowNamed(const RowCorrection &row)
{
    if (!row.keys.isEmpty())
        return rowText(row.keys, row.key);
    return row.kind == RowCorrection::Added ? row.nowRow : row.filedRow;
}

// A column the record does not have gives an empty field, so tables without it can still be
// written.
QString columnValue(const QStringList &header, const QStringList &record, const QString &column)
{
    const qsizetype at = header.indexOf(column);
    return at < 0 ? QString() : record.value(at);
}

} // namespace

// One line for each cell of a row, then the lines of its records. Lines about the map's row leave
// registro, tabela and id empty, which tells the two sorts apart when the CSV is filtered.
QByteArray correctionsCsv(const CorrectionsDocument &document)
{
    QList<QStringList> lines{{QStringLiteral("mapa"), QStringLiteral("linha"), QStringLiteral("registro"), QStringLiteral("tabela"),
                              QStringLiteral("id"), QStringLiteral("mudanca"), QStringLiteral("coluna"), QStringLiteral("arquivado"),
                              QStringLiteral("agora"), QStringLiteral("diferenca")}};
    for (const MapCorrections &map : document.maps) {
        for (const RowCorrection &row : map.rows) {
            const QString named = rowNamed(row);
            if (row.kind != RowCorrection::RecordsOnly) {
                // With no cells to list, the whole text of both sides goes into the filed and now
                // columns, and the column name stays empty.
                if (row.cells.isEmpty())
                    lines << csvLine(map, named, {}, {}, {}, rowWord(row.kind), {}, row.filedRow, row.nowRow, {});
                for (const RowCorrection::Cell &c : row.cells)
                    lines << csvLine(map, named, {}, {}, {}, rowWord(row.kind), c.column, c.filed, c.now,
                                     difference(c.number, c.filedValue, c.nowValue));
            }
            for (const RecordChange &r : row.records) {
                const QString name = map.layout ? registers::recordName(*map.layout, r.header, r.record, false) : QString();
                const QString table = columnValue(r.header, r.record, QStringLiteral("TABELA"));
                const QString id = columnValue(r.header, r.record, QStringLiteral("ID"));
                const QString change = recordWord(r.kind);
                for (const RecordChange::Figure &f : r.figures)
                    lines << csvLine(map, named, name, table, id, change, f.column,
                                     r.kind == RecordChange::Added ? QString() : registers::millionthsText(f.filed),
                                     r.kind == RecordChange::Removed ? QString() : registers::millionthsText(f.now),
                                     difference(true, f.filed, f.now));
                // The counted value comes as text on both sides, so it gets its own line without a
                // difference.
                if (!r.countedFiled.isEmpty() || !r.countedNow.isEmpty())
                    lines << csvLine(map, named, name, table, id, change, map.layout->countedColumn, r.countedFiled,
                                     r.countedNow, {});
                // A record with neither figures nor a counted value still gets one line, or its
                // change would vanish from the document.
                if (r.figures.isEmpty() && r.countedFiled.isEmpty() && r.countedNow.isEmpty())
                    lines << csvLine(map, named, name, table, id, change, {}, {}, {}, {});
            }
        }
    }
    return csv::text(lines);
}

// Cuts four characters without looking at them, so the path must already end in .pdf, in capitals
// or not, as correctionsRefusal demands: mes.PDF gives mes.csv.
QString correctionsCsvPath(const QString &pdf)
{
    return pdf.left(pdf.size() - 4) + QStringLiteral(".csv");
}

namespace {

// Whether the folder held by fd is the folder of dirStat or lies inside it:
// its parents are walked up to the root by descriptor, so that no link, bind
// mount or renamed folder hides the pack's folder.
bool insideFolder(int fd, const struct stat &dirStat)
{
    // Works on a duplicate, because the walk closes each descriptor it leaves and the caller's
    // must stay open.
    int at = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    for (int depth = 0; at >= 0 && depth < 4096; ++depth) {
        struct stat here {};
        if (::fstat(at, &here) != 0)
            break;
        // Device and inode together identify a folder by whatever path it was reached; an inode
        // number alone may repeat on another file system.
        if (here.st_dev == dirStat.st_dev && here.st_ino == dirStat.st_ino) {
            ::close(at);
            return true;
        }
        // Opened while at is still held, as ".." is resolved against it. Afterwards at is closed
        // and up takes its place, so the walk never piles up descriptors.
        const int up = ::openat(at, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat above {};
        // The parent of the root is the root itself, so a folder equal to its own parent marks the
        // end of the walk.
        const bool top = up < 0 || ::fstat(up, &above) != 0 || (above.st_dev == here.st_dev && above.st_ino == here.st_ino);
        ::close(at);
        if (top) {
            if (up >= 0)
                ::close(up);
            return false;
        }
        at = up;
    }
    if (at >= 0)
        ::close(at);
    return false;
}

QString insideMessage(const QString &pdf, const QString &dir)
{
    return QCoreApplication::translate("PackCorrections", "--corrections: %1 fica dentro da pasta do pacote, %2, que uma "
                                                          "conferência nunca grava: informe um arquivo fora dela")
        .arg(pdf, dir);
}

} // namespace

// Returns the reason for refusing, or an empty string if the path may be used. The ending is
// tested first because the CSV's name is derived from it further down.
QString correctionsRefusal(const QString &pdf, const QString &dir)
{
    // The length test turns away a file called just ".pdf", which would leave the CSV without a
    // name; "a.pdf" is the shortest accepted.
    if (!pdf.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) || QFileInfo(pdf).fileName().size() <= 4)
        return QCoreApplication::translate("PackCorrections", "--corrections: %1 não termina em .pdf: o nome do PDF dá também o do "
                                                              "CSV ao lado dele (o mesmo nome, com .csv)")
            .arg(pdf);
    QString error;
    QByteArray name;
    const platform::files::Folder folder = platform::files::Folder::openParent(pdf, &name, &error);
    if (!folder.isOpen())
        return QCoreApplication::translate("PackCorrections", "--corrections: a pasta de %1 não pode ser aberta: %2").arg(pdf, error);
    const platform::files::Folder pack = platform::files::Folder::open(dir, &error);
    struct stat dirStat {};
    // A pack folder that cannot be opened is no ground for refusal here; writeCorrections tests
    // again with the descriptor it is given.
    if (pack.isOpen() && ::fstat(pack.fd(), &dirStat) == 0 && insideFolder(folder.fd(), dirStat))
        return insideMessage(pdf, dir);
    // The CSV is checked too, since the user names only the PDF and might not expect a second file
    // to be replaced.
    for (const QString &target : {pdf, correctionsCsvPath(pdf)})
        if (!platform::files::targetProblem(target).isEmpty())
            return QCoreApplication::translate("PackCorrections", "--corrections: %1 existe e não é um arquivo comum (é uma pasta, um "
                                                                  "dispositivo, uma fila ou um soquete); informe o nome de um arquivo")
                .arg(target);
    return {};
}

namespace {

// The dash marks a side where the row does not exist, as opposed to a value that is empty or zero.
QString screenValue(const RowCorrection::Cell &c, bool filedSide, bool present)
{
    if (!present)
        return QStringLiteral("—");
    if (!c.number)
        return filedSide ? c.filed : c.now;
    return registers::screenNumber(filedSide ? c.filedValue : c.nowValue, c.decimals);
}

// Only the plus is added: a negative number brings its own sign, and zero stays without one.
QString signedNumber(qint64 value, int decimals)
{
    const QString number = registers::screenNumber(value, decimals);
    return value > 0 ? QLatin1Char('+') + number : number;
}

// The row's keys as the clerk reads them: "DATA 05/03/2026, SEQUENCIA 1".
QString rowHeading(const RowCorrection &row)
{
    QString what;
    switch (row.kind) {
    case RowCorrection::Altered:
        what = QStringLiteral("Linha alterada");
        break;
    case RowCorrection::Added:
        what = QStringLiteral("Linha incluída (não está no mapa arquivado)");
        break;
    case RowCorrection::Removed:
        what = QStringLiteral("Linha excluída (está no mapa arquivado e não existe mais)");
        break;
    case RowCorrection::RecordsOnly:
        what = QStringLiteral("Linha sem alteração, com registros alterados");
        break;
    }
    // A row compared whole has no keys to show, so the heading stops at the kind of change; its
    // text is printed in the lines below.
    if (row.keys.isEmpty())
        return what;
    QStringList parts;
    for (qsizetype i = 0; i < row.keys.size(); ++i)
        parts << row.keys.at(i) + QLatin1Char(' ') + registers::screenDate(row.key.value(i));
    return what + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

// The order must match the list that add builds in pdfRows, because names and values are handed to
// the pipeline separately.
const QStringList &pdfFields()
{
    static const QStringList fields{QStringLiteral("MAPA"),   QStringLiteral("MAPA_LINHA"), QStringLiteral("LINHA"),
                                    QStringLiteral("LINHA_TEXTO"), QStringLiteral("ITEM"), QStringLiteral("MUDANCA"),
                                    QStringLiteral("COLUNA"), QStringLiteral("ARQUIVADO"), QStringLiteral("AGORA"),
                                    QStringLiteral("DIFERENCA")};
    return fields;
}

// Zero takes the plural form, as in "0 registros mudaram".
QString countText(qsizetype n, const QString &one, const QString &many)
{
    return n == 1 ? one : many.arg(n);
}

// RecordsOnly rows add to the records but not to the rows: two altered, one added and one
// RecordsOnly read as 3 rows to correct.
QString mapHeading(const MapCorrections &map)
{
    qsizetype altered = 0, added = 0, removed = 0, records = 0;
    for (const RowCorrection &row : map.rows) {
        altered += row.kind == RowCorrection::Altered;
        added += row.kind == RowCorrection::Added;
        removed += row.kind == RowCorrection::Removed;
        records += row.records.size();
    }
    const qsizetype rows = altered + added + removed;
    // The arg calls at the end apply to the last literal alone, so a percent sign in the stem or
    // title cannot be mistaken for a place to fill.
    QString heading = map.stem + QStringLiteral("  ") + mapTitle(map.map) + QStringLiteral(": ")
                      + countText(rows, QStringLiteral("1 linha a corrigir"), QStringLiteral("%1 linhas a corrigir"))
                      + QStringLiteral(" (alteradas %1, incluídas %2, excluídas %3)").arg(altered).arg(added).arg(removed);
    if (map.layout)
        heading += QStringLiteral(", ")
                   + countText(records, QStringLiteral("1 registro mudou"), QStringLiteral("%1 registros mudaram"));
    return heading;
}

// Flattens the document into lines that each repeat the headings of their map and row. It also
// counts rows and records for the total, leaving RecordsOnly out of the rows.
QList<QVariantList> pdfRows(const CorrectionsDocument &document, qsizetype *rowCount, qsizetype *recordCount)
{
    QList<QVariantList> out;
    *rowCount = 0;
    *recordCount = 0;
    for (const MapCorrections &map : document.maps) {
        const QString heading = mapHeading(map);
        for (qsizetype i = 0; i < map.rows.size(); ++i) {
            const RowCorrection &row = map.rows.at(i);
            // The index keeps corrections of a map apart even when their headings read the same,
            // as happens with rows that have no keys.
            const QString group = map.stem + QLatin1Char('#') + QString::number(i);
            const QString rowHead = rowHeading(row);
            const auto add = [&](const QString &item, const QString &change, const QString &column, const QString &filed,
                                 const QString &now, const QString &diff) {
                out << QVariantList{map.stem, heading, group, rowHead, item, change, column, filed, now, diff};
            };
            *rowCount += row.kind != RowCorrection::RecordsOnly;
            *recordCount += row.records.size();
            const bool filedSide = row.kind != RowCorrection::Added;
            const bool nowSide = row.kind != RowCorrection::Removed;
            if (row.kind != RowCorrection::RecordsOnly) {
                // Without cells the text goes in the item field, as up to two lines: an altered
                // row shows both sides, an added or removed one only the side it has.
                if (row.cells.isEmpty()) {
                    if (filedSide)
                        add(QStringLiteral("arquivada: ") + row.filedRow, rowWord(row.kind), {}, {}, {}, {});
                    if (nowSide)
                        add(QStringLiteral("agora: ") + row.nowRow, rowWord(row.kind), {}, {}, {}, {});
                }
                for (const RowCorrection::Cell &c : row.cells)
                    add(QStringLiteral("linha do mapa"), rowWord(row.kind), c.column, screenValue(c, true, filedSide),
                        screenValue(c, false, nowSide), c.number ? signedNumber(c.nowValue - c.filedValue, c.decimals) : QString());
            }
            for (const RecordChange &r : row.records) {
                // A map whose rows carry records must have a layout, as the record's name and the
                // counted column are read from it.
                const QString name = registers::recordName(*map.layout, r.header, r.record, false);
                const QString change = recordWord(r.kind);
                for (const RecordChange::Figure &f : r.figures) {
                    // The column field shows the unit here, while the CSV keeps the figure's
                    // column name.
                    const registers::FigureUnit unit = registers::figureUnit(f.column, false);
                    add(QStringLiteral("   ") + name, change, unit.unit,
                        r.kind == RecordChange::Added ? QStringLiteral("—") : registers::screenNumber(f.filed, unit.decimals),
                        r.kind == RecordChange::Removed ? QStringLiteral("—") : registers::screenNumber(f.now, unit.decimals),
                        signedNumber(f.now - f.filed, unit.decimals));
                }
                if (!r.countedFiled.isEmpty() || !r.countedNow.isEmpty())
                    add(QStringLiteral("   ") + name, change, map.layout->countedColumn, r.countedFiled, r.countedNow, {});
                if (r.figures.isEmpty() && r.countedFiled.isEmpty() && r.countedNow.isEmpty())
                    add(QStringLiteral("   ") + name, change, {}, {}, {}, {});
            }
        }
    }
    return out;
}

// The document of a pack with nothing to correct: one line.
class OneLine : public report::Report {
public:
    explicit OneLine(const QString &line)
        : report::Report(QStringLiteral("ppCorrecoes"))
        , pipeline_({QStringLiteral("LINHA")}, {QVariantList{line}})
    {
        // The report is given a pointer to its own member, which works only because pipeline_ is
        // built before this body runs.
        setPipeline(&pipeline_);
        page.orientation = report::PageSetup::Orientation::Landscape;
        page.margins = QMarginsF(10, 10, 10, 10);
        deviceType = DeviceType::Printer;
        auto &memo = detail().add<report::MemoItem>(QStringLiteral("memLinha"));
        memo.dataField = QStringLiteral("LINHA");
        memo.setGeometry(QRectF(0, 0, 277, 4));
        memo.font.size = 8;
        detail().setHeight(4);
    }

private:
    report::MemoryPipeline pipeline_;
};

QString periodText(const CorrectionsDocument &d)
{
    return d.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + d.to.toString(QStringLiteral("dd/MM/yyyy"));
}

// The report the PDF is made of; it keeps the pipeline it reads.
struct CorrectionsReport {
    std::unique_ptr<report::Report> report;
    std::unique_ptr<report::MemoryPipeline> pipeline;
};

CorrectionsReport correctionsReport(const CorrectionsDocument &document)
{
    CorrectionsReport made;
    const QString title = QStringLiteral("Correções a Refazer no SIGSIF");
    if (document.maps.isEmpty()) {
        made.report = std::make_unique<OneLine>(
            QStringLiteral("Nada a corrigir no SIGSIF: os mapas de %1 de %2 não mudaram desde o arquivamento do pacote.")
                .arg(periodText(document), document.plant));
    } else {
        made.report = report::loadLayout(QStringLiteral(":/kovra/filing/correcoes.json"));
        qsizetype rows = 0;
        qsizetype records = 0;
        // Must run before the total is captioned below, because pdfRows fills rows and records.
        made.pipeline = std::make_unique<report::MemoryPipeline>(pdfFields(), pdfRows(document, &rows, &records));
        report::Report &r = *made.report;
        // The report gets a bare pointer. The pipeline lives on the heap, so its address stays
        // good when made is returned by value.
        r.setPipeline(made.pipeline.get());
        r.item<report::LabelItem>(QStringLiteral("lblEmpresa")).setCaption(document.plant);
        r.item<report::LabelItem>(QStringLiteral("lblPeriodo")).setCaption(periodText(document));
        r.item<report::LabelItem>(QStringLiteral("lblPacote")).setCaption(document.dir);
        r.item<report::LabelItem>(QStringLiteral("lblTotal"))
            .setCaption(QStringLiteral("Total: %1 em %2, %3.")
                            .arg(countText(rows, QStringLiteral("1 linha a corrigir"), QStringLiteral("%1 linhas a corrigir")),
                                 countText(document.maps.size(), QStringLiteral("1 mapa"), QStringLiteral("%1 mapas")),
                                 countText(records, QStringLiteral("1 registro mudou"), QStringLiteral("%1 registros mudaram"))));
    }
    made.report->title = title;
    made.report->author = document.plant;
    made.report->periodFrom = document.from;
    made.report->periodTo = document.to;
    return made;
}

// Archival like the pack's PDFs, for this one document.
class ArchivalPdf {
public:
    // had_ remembers whether the variable existed at all, so that the destructor can remove it
    // again and not leave it set to empty. The environment belongs to the whole process: while
    // this object lives, other PDF writing sees the setting too.
    ArchivalPdf() : before_(qgetenv("KOVRA_PDF_ARCHIVAL")), had_(qEnvironmentVariableIsSet("KOVRA_PDF_ARCHIVAL"))
    {
        qputenv("KOVRA_PDF_ARCHIVAL", "1");
    }
    ~ArchivalPdf()
    {
        if (had_)
            qputenv("KOVRA_PDF_ARCHIVAL", before_);
        else
            qunsetenv("KOVRA_PDF_ARCHIVAL");
    }
    // A copy would restore the variable a second time, perhaps after someone else had set it.
    ArchivalPdf(const ArchivalPdf &) = delete;
    ArchivalPdf &operator=(const ArchivalPdf &) = delete;

private:
    QByteArray before_;
    bool had_;
};

} // namespace

// Both files are first written to temporaries and commit comes last, so a failure on the way ends
// in discard and not in one new file beside an old one. The path is expected to have passed
// correctionsRefusal.
bool writeCorrections(const CorrectionsDocument &document, const QString &pdf, int packFolderFd, QString *error)
{
    const QString csvPath = correctionsCsvPath(pdf);
    OutputFiles::prepare(pdf, csvPath);
    if (!OutputFiles::writable(error))
        return false;
    // The folders the files go to, as held now: never the pack's.
    struct stat dirStat {};
    // The pack's folder is identified by the descriptor the caller holds, so renaming it meanwhile
    // does not change the answer.
    if (::fstat(packFolderFd, &dirStat) != 0) {
        *error = platform::files::systemError(errno);
        // Comes after systemError, since the cleaning up may overwrite errno.
        OutputFiles::discard();
        return false;
    }
    // Checks the folders of the temporaries, where the writing really happens, and does so before
    // the report is built.
    for (const QString &temporary : {OutputFiles::pdfTemporary(), OutputFiles::csvTemporary()}) {
        QByteArray name;
        QString why;
        const platform::files::Folder folder = platform::files::Folder::openParent(temporary, &name, &why);
        if (!folder.isOpen() || insideFolder(folder.fd(), dirStat)) {
            *error = folder.isOpen() ? insideMessage(pdf, document.dir) : why;
            OutputFiles::discard();
            return false;
        }
    }
    // Exceptions from building or writing the report become *error here, with the temporary's name
    // replaced by the one the user gave.
    try {
        CorrectionsReport made = correctionsReport(document);
        // Needs a name to live until the end of the block: an unnamed object would restore the
        // variable before the PDF is written. It is undone on an exception as well.
        const ArchivalPdf archival;
        report::writePdfFile(*made.report, OutputFiles::pdfTemporary());
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what()).replace(OutputFiles::pdfTemporary(), pdf);
        OutputFiles::discard();
        return false;
    }
    if (QString why; !OutputFiles::writeChecked(OutputFiles::csvTemporary(), correctionsCsv(document), &why)) {
        *error = QCoreApplication::translate("PackCorrections", "não foi possível gravar %1: %2").arg(csvPath, why);
        OutputFiles::discard();
        return false;
    }
    // The order matters: commit is not reached unless the PDF is found complete.
    if (!OutputFiles::pdfComplete(error) || !OutputFiles::commit(error, false)) {
        OutputFiles::discard();
        return false;
    }
    return true;
}

} // namespace kovra::host
