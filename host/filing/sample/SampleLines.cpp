/*
 * Draws the days of a sample and compares filed maps with the data as it stands now.
 * compareWithRegister adds up the filed rows and the current register per key, sets the figures
 * side by side and explains each row by its records, with what changed since filing when the filed
 * register can be used. compareWithMap works without records and pairs whole rows of two versions
 * of a map. Both return the filed rows first and the rows that exist only now after them.
 */
#include "SampleLines.h"

#include "RecordWords.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>


#include <algorithm>

namespace kovra::host::sample {

using registers::decimalMillionths;
using registers::millionthsText;
using registers::RegisterLayout;

bool parseQuarter(const QString &text, Quarter *quarter)
{
    // Four digits are required, so 1/2026 passes and 1/26 does not. Year 0000 fits the form but
    // gives false at the end, when *quarter is already filled, so its content counts only on true.
    static const QRegularExpression form(QStringLiteral("^([1-4])/([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    quarter->number = match.captured(1).toInt();
    quarter->year = match.captured(2).toInt();
    return quarter->year > 0;
}

const QList<SampleMap> &sampleMaps()
{
    // The maps marked true name the column that holds their day; the others have none, hence
    // nullptr.
    static const QList<SampleMap> maps{
        {"abate", true, "DATA"},
        {"vendas-interestaduais", true, "DATA_FATURAMENTO"},
        {"vendas-internacionais", true, "DATA_FATURAMENTO"},
        {"producao", false, nullptr},
        {"estoque", false, nullptr},
    };
    return maps;
}

QDate dayOf(const QString &value)
{
    // The form checks digits only, so 2026-02-30 passes it and then comes out of fromString as an
    // invalid date. A time may follow the date but has no part in the result.
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2})?$"));
    if (!form.match(value).hasMatch())
        return {};
    return QDate::fromString(value.left(10), Qt::ISODate);
}

namespace {

// splitmix64: a few lines that give the same numbers on every machine and
// every Qt, which a seed printed on paper must repeat for years.
quint64 nextRandom(quint64 *state)
{
    // The state moves on by a fixed step, wrapping at 64 bits, and the mixing works on a copy.
    // Another constant or shift would make a seed already printed draw other days.
    quint64 z = (*state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Uniform below bound, without the bias of a plain modulo.
quint64 below(quint64 bound, quint64 *state)
{
    // The limit is a multiple of bound, and values from it upwards are drawn again. For a bound of
    // 10 the largest 64-bit value ends in 5, so the limit ends in 0 and the top 6 values are
    // refused; each remainder then has equally many values below the limit. The bound must not be
    // 0.
    const quint64 limit = ~quint64(0) - (~quint64(0) % bound);
    quint64 value = 0;
    do
        value = nextRandom(state);
    while (value >= limit);
    return value % bound;
}

} // namespace

QList<QDate> drawDays(QList<QDate> days, int count, quint64 seed)
{
    // Sorting and dropping duplicates first makes the draw depend on which days there are, not on
    // their order in the list, and keeps a day from being drawn twice.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (count < 0)
        count = 0;
    // With no more days than asked for, all are kept and the seed plays no part.
    if (days.size() > count) {
        quint64 state = seed;
        // A shuffle stopped after count places: place i takes a day from those at i or later. For
        // 2 of 5 days, i = 0 picks among 5 and i = 1 among the 4 left. Since there are more days
        // than count, the bound passed to below is at least 2.
        for (qsizetype i = 0; i < count; ++i)
            std::swap(days[i], days[i + qsizetype(below(quint64(days.size() - i), &state))]);
        days.resize(count);
        std::sort(days.begin(), days.end());
    }
    return days;
}

namespace {

QStringList pick(const QStringList &record, const QList<int> &places)
{
    QStringList values;
    // A record shorter than its header gives empty texts for the places it lacks, so a key keeps
    // its length.
    for (int at : places)
        values << record.value(at);
    return values;
}

QString named(const QStringList &names, const QStringList &values, const QString &separator = QStringLiteral(", "))
{
    QStringList parts;
    for (qsizetype i = 0; i < names.size(); ++i)
        parts << names.at(i) + QLatin1Char('=') + values.value(i);
    return parts.join(separator);
}

QString figuresText(const RegisterLayout &layout, const QList<qint64> &figures)
{
    QStringList parts;
    for (qsizetype f = 0; f < layout.figures.size(); ++f)
        parts << layout.figures.at(f).mapColumn + QLatin1Char(' ') + millionthsText(figures.value(f));
    return parts.join(QStringLiteral("; "));
}

// The distinct values of one look-up column of a table's records: a few
// named, a run of ids as its first and last.
QString valuesText(QStringList values)
{
    values.removeAll(QString());
    values.removeDuplicates();
    if (values.size() <= 3)
        return values.join(QStringLiteral(", "));
    bool numbers = true;
    QList<qint64> ids;
    for (const QString &v : values) {
        // One value that is no whole number turns the run into a bare count, such as "5 valores".
        bool ok = false;
        ids << v.toLongLong(&ok);
        numbers = numbers && ok;
    }
    if (!numbers)
        return QStringLiteral("%1 valores").arg(values.size());
    std::sort(ids.begin(), ids.end());
    // The values 7, 9, 8 and 12 give "7 a 12 (4)"; the count shows that the run has gaps.
    return QStringLiteral("%1 a %2 (%3)").arg(ids.first()).arg(ids.last()).arg(ids.size());
}

// What a register's columns are, past the row's keys: the record's table
// and id, the look-up keys up to its date, the figures after it.
struct RegisterColumns {
    // -1 stands for a column the header lacks; reading a record with QList::value at that place
    // gives an empty text.
    int table = -1;
    int id = -1;
    QList<int> lookUps;
    QStringList lookUpNames;
    QList<int> figures; // the layout's figures' register columns, once each
    QStringList figureNames;
    QList<int> keys;
    int counted = -1;
    int day = -1;     // the day a map that nets per day nets the record on
    int clamped = -1; // 'S' on the records of a day netted below zero
};

// Returns false with the column's name in *missing when a key, a figure or the counted column is
// absent. TABELA, ID and the day and clamped columns may be absent without failing.
bool registerColumns(const RegisterLayout &layout, const QStringList &header, RegisterColumns *columns, QString *missing)
{
    columns->keys = registers::columnsOf(header, layout.keys, missing);
    if (!missing->isEmpty())
        return false;
    columns->table = int(header.indexOf(QStringLiteral("TABELA")));
    columns->id = int(header.indexOf(QStringLiteral("ID")));
    for (const registers::ProvedFigure &figure : layout.figures) {
        // Several map figures may come from one register column; it is kept once so that the
        // record texts do not repeat it.
        if (columns->figureNames.contains(figure.registerColumn))
            continue;
        const int at = int(header.indexOf(figure.registerColumn));
        if (at < 0) {
            *missing = figure.registerColumn;
            return false;
        }
        columns->figures << at;
        columns->figureNames << figure.registerColumn;
    }
    columns->counted = layout.countedColumn.isEmpty() ? -1 : int(header.indexOf(layout.countedColumn));
    if (!layout.countedColumn.isEmpty() && columns->counted < 0) {
        *missing = layout.countedColumn;
        return false;
    }
    if (!layout.clampedColumn.isEmpty()) {
        columns->day = int(header.indexOf(layout.dayColumn));
        columns->clamped = int(header.indexOf(layout.clampedColumn));
    }
    // Look-up columns are known by position: those after TABELA and ID and before DATA_REGISTRO,
    // or up to the header's end without it, less figures, keys and the counted column. The stock
    // register has TABELA at 3, ID at 4 and DATA_REGISTRO at 5, so the loop starts at 5, stops at
    // once and finds none.
    const int date = int(header.indexOf(QStringLiteral("DATA_REGISTRO")));
    for (int at = std::max(columns->id, columns->table) + 1; at < (date < 0 ? int(header.size()) : date); ++at)
        if (!columns->figures.contains(at) && at != columns->counted && !columns->keys.contains(at)) {
            columns->lookUps << at;
            columns->lookUpNames << header.at(at);
        }
    return true;
}

// The records of one row, a line per table: how many, the look-up keys
// they carry and what they add.
QStringList recordsText(const RegisterColumns &c, const QList<const QStringList *> &records)
{
    // Keeps the tables in the order of their first record, which the hash would lose.
    QStringList tables;
    QHash<QString, QList<const QStringList *>> byTable;
    for (const QStringList *record : records) {
        const QString table = record->value(c.table);
        if (!byTable.contains(table))
            tables << table;
        byTable[table] << record;
    }
    QStringList lines;
    for (const QString &table : tables) {
        const QList<const QStringList *> &of = byTable.value(table);
        QStringList parts{of.size() == 1 ? QStringLiteral("%1: 1 registro").arg(table)
                                         : QStringLiteral("%1: %2 registros").arg(table).arg(of.size())};
        for (qsizetype l = 0; l < c.lookUps.size(); ++l) {
            QStringList values;
            for (const QStringList *record : of)
                values << record->value(c.lookUps.at(l));
            if (const QString text = valuesText(values); !text.isEmpty())
                parts << c.lookUpNames.at(l) + QLatin1Char(' ') + text;
        }
        for (qsizetype f = 0; f < c.figures.size(); ++f) {
            qint64 sum = 0;
            bool any = false;
            for (const QStringList *record : of) {
                qint64 value = 0;
                const QString text = record->value(c.figures.at(f));
                if (!text.isEmpty() && decimalMillionths(text, &value)) {
                    sum += value;
                    any = true;
                }
            }
            // A sum of 0 is left out, also when positive and negative figures cancel out.
            if (any && sum != 0)
                parts << c.figureNames.at(f) + QLatin1Char(' ') + millionthsText(sum);
        }
        lines << parts.join(QStringLiteral("; "));
    }
    // A day whose records net below zero adds 0 to the row: said, or the
    // records' figure would read against the row's.
    if (c.day >= 0 && c.clamped >= 0 && !c.figures.isEmpty()) {
        // Adds the first figure per day over the records marked S: 10 and -12.5 on one day give
        // -2.5, where the map shows 0. The QMap lists the days in the order of their text.
        QMap<QString, qint64> below;
        for (const QStringList *record : records) {
            if (record->value(c.clamped) != QLatin1String("S"))
                continue;
            qint64 value = 0;
            if (decimalMillionths(record->value(c.figures.first()), &value))
                below[record->value(c.day)] += value;
        }
        for (auto day = below.cbegin(); day != below.cend(); ++day)
            lines << QStringLiteral("dia %1: %2 %3 nos registros, mostrado como 0 no mapa")
                         .arg(registers::screenDate(day.key()), c.figureNames.first(), millionthsText(day.value()));
    }
    return lines;
}

// A record by its table, id and the row it is listed under.
QString recordIdentity(const RegisterColumns &c, const QStringList &record)
{
    // The text holds table and id alone; the row comes in through the callers, which pass the
    // records of one key at a time.
    return record.value(c.table) + QLatin1Char(' ') + record.value(c.id);
}

QString recordFigures(const RegisterColumns &c, const QStringList &record)
{
    QStringList parts;
    for (qsizetype f = 0; f < c.figures.size(); ++f)
        if (!record.value(c.figures.at(f)).isEmpty())
            parts << c.figureNames.at(f) + QLatin1Char(' ') + record.value(c.figures.at(f));
    return parts.join(QStringLiteral("; "));
}

QString recordLookUps(const RegisterColumns &c, const QStringList &record)
{
    QStringList parts;
    for (qsizetype l = 0; l < c.lookUps.size(); ++l)
        if (!record.value(c.lookUps.at(l)).isEmpty())
            parts << c.lookUpNames.at(l) + QLatin1Char(' ') + record.value(c.lookUps.at(l));
    // The text brings its own leading space and brackets, so it can follow the identity directly
    // and leaves no trace when there is no look-up value.
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

// The records of a row that changed since the register was filed.
QStringList changedRecords(const RegisterColumns &now, const QList<const QStringList *> &nowRecords, const RegisterColumns &filed,
                           const QList<const QStringList *> &filedRecords)
{
    // Both lists belong to one map row, so a record that moved to another row since filing shows
    // as excluído in the old row and incluído in the new one. If an identity occurs twice in the
    // filed list, the last record stands.
    QMap<QString, const QStringList *> before;
    for (const QStringList *record : filedRecords)
        before.insert(recordIdentity(filed, *record), record);
    QStringList lines;
    QSet<QString> seen;
    for (const QStringList *record : nowRecords) {
        const QString identity = recordIdentity(now, *record);
        seen.insert(identity);
        const QStringList *was = before.value(identity);
        if (!was) {
            lines << QStringLiteral("incluído depois do arquivamento: %1%2: %3")
                         .arg(identity, recordLookUps(now, *record), recordFigures(now, *record));
            continue;
        }
        QStringList changes;
        // Figures are matched by column name, since the filed register may have its columns in
        // other places. A change in a look-up value alone gives no line.
        for (qsizetype f = 0; f < now.figures.size(); ++f) {
            const int at = int(filed.figureNames.indexOf(now.figureNames.at(f)));
            const QString then = at < 0 ? QString() : was->value(filed.figures.at(at));
            const QString today = record->value(now.figures.at(f));
            qint64 a = 0, b = 0;
            // Compared as numbers when both texts are numbers, so another spelling of the same
            // amount is no change; otherwise compared as texts.
            const bool same = decimalMillionths(then, &a) && decimalMillionths(today, &b) ? a == b : then == today;
            if (!same)
                changes << QStringLiteral("%1 %2 → %3").arg(now.figureNames.at(f), then, today);
        }
        if (!changes.isEmpty())
            lines << QStringLiteral("alterado depois do arquivamento: %1%2: %3")
                         .arg(identity, recordLookUps(now, *record), changes.join(QStringLiteral("; ")));
    }
    // Filed records not met above are gone now. They come in the text order of their identities,
    // so within a table id 10 stands before id 9.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!seen.contains(it.key()))
            lines << QStringLiteral("excluído depois do arquivamento: %1%2: %3")
                         .arg(it.key(), recordLookUps(filed, **it), recordFigures(filed, **it));
    return lines;
}

} // namespace

// Takes the filed figures per key, then the current figures and records per key, then builds one
// line per key. wanted receives the key values in the order of layout.keys and limits both sides
// alike.
bool compareWithRegister(const RegisterLayout &layout, const QList<QStringList> &filedMap, const QList<QStringList> &registerNow,
                         const QList<QStringList> &filedRegister, const std::function<bool(const QStringList &keys)> &wanted,
                         const QString &stem, QList<SampleLine> *lines, QString *error)
{
    // Lines are appended only after the last check that can fail, so a false result leaves the
    // list empty.
    lines->clear();
    if (filedMap.isEmpty() || registerNow.isEmpty()) {
        *error = QCoreApplication::translate("PackSample", "sem cabeçalho");
        return false;
    }
    QString missing;
    QStringList mapColumns;
    for (const registers::ProvedFigure &figure : layout.figures)
        mapColumns << figure.mapColumn;
    const QList<int> mapKeys = registers::columnsOf(filedMap.first(), layout.keys, &missing);
    const QList<int> mapFigures = missing.isEmpty() ? registers::columnsOf(filedMap.first(), mapColumns, &missing) : QList<int>{};
    if (!missing.isEmpty()) {
        *error = QCoreApplication::translate("PackSample", "o CSV do mapa não tem a coluna %1").arg(missing);
        return false;
    }
    RegisterColumns now;
    if (!registerColumns(layout, registerNow.first(), &now, &missing)) {
        *error = QCoreApplication::translate("PackSample", "os registros não têm a coluna %1").arg(missing);
        return false;
    }
    RegisterColumns filed;
    // The filed register is an extra: when it is empty or lacks a needed column, the comparison
    // goes on and only the changed records are left out.
    const bool compareFiled = !filedRegister.isEmpty() && registerColumns(layout, filedRegister.first(), &filed, &missing);

    QList<QStringList> order;
    QHash<QStringList, QList<qint64>> filedSums;
    for (qsizetype r = 1; r < filedMap.size(); ++r) {
        const QStringList key = pick(filedMap.at(r), mapKeys);
        if (!wanted(key))
            continue;
        // Filed rows with equal keys are added together, and order keeps the place of the first.
        auto found = filedSums.find(key);
        if (found == filedSums.end()) {
            found = filedSums.insert(key, QList<qint64>(layout.figures.size()));
            order << key;
        }
        for (qsizetype f = 0; f < layout.figures.size(); ++f) {
            qint64 value = 0;
            if (!decimalMillionths(filedMap.at(r).value(mapFigures.at(f)), &value)) {
                *error = QCoreApplication::translate("PackSample", "%1 não é um número: %2").arg(mapColumns.at(f), filedMap.at(r).value(mapFigures.at(f)));
                return false;
            }
            (*found)[f] += value;
        }
    }
    // The records' figures per row as the map adds them (once per lot, a
    // day or a net below zero as 0), the same sums the pack proved.
    registers::RegisterSums summed;
    // The whole register is summed, not just the wanted rows, so a problem reported for another
    // row also fails the call.
    if (!registers::sumRegister(layout, registerNow, &summed) || !summed.problems.isEmpty()) {
        *error = summed.problems.join(QStringLiteral("; "));
        return false;
    }
    QHash<QStringList, QList<qint64>> nowSums;
    QHash<QStringList, QList<const QStringList *>> nowRecords;
    QSet<QStringList> nowOnly; // rows the records make now and the map did not file
    for (qsizetype r = 1; r < registerNow.size(); ++r) {
        const QStringList &record = registerNow.at(r);
        const QStringList key = pick(record, now.keys);
        if (!wanted(key))
            continue;
        // These are pointers into registerNow, so the caller's list has to stay unchanged until
        // the lines are built.
        nowRecords[key] << &record;
        if (!nowSums.contains(key)) {
            // A key without a sum counts as zeros. Figures with a net column are then raised to at
            // least 0, as the map shows them: a net of -2.5 becomes 0 and agrees with a filed 0.
            QList<qint64> sums = summed.sums.value(key, QList<qint64>(layout.figures.size()));
            for (qsizetype f = 0; f < layout.figures.size(); ++f)
                if (!layout.figures.at(f).netColumn.isEmpty())
                    sums[f] = std::max<qint64>(sums.at(f), 0);
            nowSums.insert(key, sums);
        }
        // Rows that exist only now go after the filed ones; nowOnly keeps a key from being listed
        // again for each of its records.
        if (!filedSums.contains(key) && !nowOnly.contains(key)) {
            nowOnly.insert(key);
            order << key;
        }
    }
    QHash<QStringList, QList<const QStringList *>> filedRecords;
    if (compareFiled)
        for (qsizetype r = 1; r < filedRegister.size(); ++r) {
            const QStringList key = pick(filedRegister.at(r), filed.keys);
            if (wanted(key))
                filedRecords[key] << &filedRegister.at(r);
        }

    for (const QStringList &key : order) {
        SampleLine line;
        line.map = stem;
        line.line = named(layout.keys, key);
        const bool wasFiled = filedSums.contains(key);
        const QList<qint64> then = filedSums.value(key, QList<qint64>(layout.figures.size()));
        const QList<qint64> today = nowSums.value(key, QList<qint64>(layout.figures.size()));
        line.filed = wasFiled ? figuresText(layout, then) : QString();
        line.now = figuresText(layout, today);
        QStringList differences;
        for (qsizetype f = 0; f < layout.figures.size(); ++f)
            if (then.at(f) != today.at(f))
                differences << QStringLiteral("%1 %2 arquivado, %3 agora")
                                   .arg(layout.figures.at(f).mapColumn, millionthsText(then.at(f)), millionthsText(today.at(f)));
        // Absence is asked before the figures because zeros can hide it: a row filed with 0 that
        // has no records now shows no difference in figures and is still marked difere. agrees
        // rests on the same three conditions.
        if (!wasFiled)
            line.result = QStringLiteral("difere: linha que não foi arquivada");
        else if (!nowSums.contains(key))
            line.result = QStringLiteral("difere: nenhum registro agora; ") + differences.join(QStringLiteral("; "));
        else if (differences.isEmpty())
            line.result = QStringLiteral("confere");
        else
            line.result = QStringLiteral("difere: ") + differences.join(QStringLiteral("; "));
        line.agrees = wasFiled && nowSums.contains(key) && differences.isEmpty();
        line.records = recordsText(now, nowRecords.value(key));
        if (compareFiled)
            line.records << changedRecords(now, nowRecords.value(key), filed, filedRecords.value(key));
        lines->append(line);
    }
    return true;
}

// Each map's rows are filtered with that map's own header, so wanted can find its column even if
// the two headers differ.
QList<SampleLine> compareWithMap(const QList<QStringList> &filedMap, const QList<QStringList> &mapNow,
                                 const std::function<bool(const QStringList &header, const QStringList &row)> &wanted,
                                 const QString &stem)
{
    const QStringList filedHeader = filedMap.value(0);
    const QStringList nowHeader = mapNow.value(0);
    QList<QStringList> filedRows, nowRows;
    for (qsizetype r = 1; r < filedMap.size(); ++r)
        if (wanted(filedHeader, filedMap.at(r)))
            filedRows << filedMap.at(r);
    for (qsizetype r = 1; r < mapNow.size(); ++r)
        if (wanted(nowHeader, mapNow.at(r)))
            nowRows << mapNow.at(r);
    // Equal rows are matched wherever they stand.
    QList<bool> nowMatched(nowRows.size(), false);
    QList<int> filedMatch(filedRows.size(), -1);
    const bool sameHeader = filedHeader == nowHeader;
    // Equal texts under different headers need not mean the same, so then nothing is matched and
    // each filed row comes out as difere.
    if (sameHeader) {
        QHash<QStringList, QList<int>> free;
        // Filled from the end so that takeLast hands out the lowest place first: equal rows at 2
        // and 5 are stored as 5, 2 and taken as 2, then 5. Each place is taken once, so a row
        // filed twice and present once agrees only once.
        for (int i = int(nowRows.size()) - 1; i >= 0; --i)
            free[nowRows.at(i)] << i;
        for (qsizetype i = 0; i < filedRows.size(); ++i) {
            QList<int> &left = free[filedRows.at(i)];
            if (!left.isEmpty()) {
                filedMatch[i] = left.takeLast();
                nowMatched[filedMatch[i]] = true;
            }
        }
    }
    QList<int> unmatchedNow;
    for (int i = 0; i < nowRows.size(); ++i)
        if (!nowMatched.at(i))
            unmatchedNow << i;
    QList<SampleLine> lines;
    // The leftovers of both sides are paired by order alone. With A, B, C filed and A, X now, A
    // agrees, B is set against X, and C no longer exists.
    qsizetype rank = 0;
    for (qsizetype i = 0; i < filedRows.size(); ++i) {
        SampleLine line;
        line.map = stem;
        line.line = named(filedHeader, filedRows.at(i));
        line.filed = filedRows.at(i).join(QLatin1Char(','));
        if (filedMatch.at(i) >= 0) {
            line.now = line.filed;
            line.agrees = true;
            line.result = QStringLiteral("confere");
        } else if (rank < unmatchedNow.size()) {
            line.now = nowRows.at(unmatchedNow.at(rank++)).join(QLatin1Char(','));
            line.result = QStringLiteral("difere: a linha é outra agora");
        } else {
            line.result = QStringLiteral("difere: a linha não existe agora");
        }
        lines << line;
    }
    // Current rows left when the filed leftovers have run out: with A, B filed and A, X, Y now, B
    // took X above and Y ends up here.
    for (; rank < unmatchedNow.size(); ++rank) {
        SampleLine line;
        line.map = stem;
        line.line = named(nowHeader, nowRows.at(unmatchedNow.at(rank)));
        line.now = nowRows.at(unmatchedNow.at(rank)).join(QLatin1Char(','));
        line.result = QStringLiteral("difere: linha que não foi arquivada");
        lines << line;
    }
    return lines;
}

} // namespace kovra::host::sample
