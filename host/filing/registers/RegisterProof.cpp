/*
 * Sums a register's records into the rows of its map, proves those sums against the map's CSV, and
 * packs bytes as gzip. A layout from registerLayouts() names the columns; RegisterSummer finds
 * them in the header, takes the records one at a time and hands over a RegisterSums, which
 * proveSums() compares with the CSV's rows. sumRegister() and proveRegister() take the same path
 * for records already in a list. Figures stay integers in millionths from decimalMillionths()
 * until millionthsText() writes them into a problem line, so comparisons are exact. Order matters:
 * start(), add(), finish(), and for GzipWriter append() before finish().
 */
#include "RegisterProof.h"

#include "Csv.h"

#include <QCoreApplication>
#include <QHash>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace kovra::host::registers {

const QList<RegisterLayout> &registerLayouts()
{
    // The entries are filled by position, so an empty QString() holds the place of a field not
    // used: producao needs three of them and a false to reach manualStatement. Two clamps appear:
    // the vendas maps name a day column and clamp each day's net, while estoque's figure names a
    // net column and clamps the row's whole sum. listagem has no figures and is proved by counting
    // rows.
    static const QList<RegisterLayout> layouts{
        {QStringLiteral("abate"),
         QStringLiteral("Registros_Abate"),
         {QStringLiteral("DATA"), QStringLiteral("SEQUENCIA"), QStringLiteral("CIDADE"), QStringLiteral("NUMERO_GTA"),
          QStringLiteral("SERIE")},
         {{QStringLiteral("QUANTIDADE"), QStringLiteral("CABECAS"), false},
          {QStringLiteral("PESO_TOTAL"), QStringLiteral("PESO_KG"), false},
          {QStringLiteral("QT_MORTO"), QStringLiteral("MORTOS"), false},
          {QStringLiteral("QUANTIDADE_LOTE"), QStringLiteral("CABECAS"), true},
          {QStringLiteral("PESO_TOTAL_LOTE"), QStringLiteral("PESO_KG"), true},
          {QStringLiteral("QT_MORTO_LOTE"), QStringLiteral("MORTOS"), true}},
         QStringLiteral("CONTA_NO_TOTAL")},
        {QStringLiteral("recebimento-interestadual"),
         QStringLiteral("Registros_RecEst"),
         {QStringLiteral("DATA_RECEPCAO"), QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("DESCRICAO"),
          QStringLiteral("CODIGO_INSPECAO"), QStringLiteral("DESC_SIF"), QStringLiteral("COMESTIVEL"),
          QStringLiteral("TIPO_PROCEDENCIA"), QStringLiteral("SIF"), QStringLiteral("MUNICIPIO"), QStringLiteral("UF")},
         {{QStringLiteral("QUANTIDADE"), QStringLiteral("PESO_KG"), false}},
         QString()},
        {QStringLiteral("recebimento-importacao"),
         QStringLiteral("Registros_RecImp"),
         {QStringLiteral("DATA_RECEPCAO"), QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("DESCRICAO"),
          QStringLiteral("CODIGO_INSPECAO"), QStringLiteral("DESC_SIF"), QStringLiteral("COMESTIVEL"),
          QStringLiteral("TIPO_PROCEDENCIA"), QStringLiteral("SIF"), QStringLiteral("PAIS")},
         {{QStringLiteral("QUANTIDADE"), QStringLiteral("PESO_KG"), false}},
         QString()},
        {QStringLiteral("vendas-interestaduais"),
         QStringLiteral("Registros_VendEst"),
         {QStringLiteral("DATA_FATURAMENTO"), QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("DESCRICAO"),
          QStringLiteral("CODIGO_INSPECAO"), QStringLiteral("DESC_SIF"), QStringLiteral("UF"), QStringLiteral("COMESTIVEL")},
         {{QStringLiteral("QUANTIDADE"), QStringLiteral("PESO_KG"), false}},
         QString(),
         QStringLiteral("DIA_FATURAMENTO"),
         QStringLiteral("DIA_ZERADO")},
        {QStringLiteral("vendas-internacionais"),
         QStringLiteral("Registros_VendInt"),
         {QStringLiteral("DATA_FATURAMENTO"), QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("DESCRICAO"),
          QStringLiteral("CODIGO_INSPECAO"), QStringLiteral("DESC_SIF"), QStringLiteral("PAIS_DESC"), QStringLiteral("SIF"),
          QStringLiteral("COMESTIVEL")},
         {{QStringLiteral("QUANTIDADE"), QStringLiteral("PESO_KG"), false}},
         QString(),
         QStringLiteral("DIA_FATURAMENTO"),
         QStringLiteral("DIA_ZERADO")},
        {QStringLiteral("listagem"),
         QStringLiteral("Registros_VerificaProd"),
         {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESC_PROD"),
          QStringLiteral("SITUACAO"), QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("DESC_CAT_SIF"),
          QStringLiteral("CODIGO_INSPECAO"), QStringLiteral("DESC_INSP_SIF"), QStringLiteral("DATA_CRIACAO"),
          QStringLiteral("COMESTIVEL")},
         {},
         QString()},
        {QStringLiteral("producao"),
         QStringLiteral("Registros_Prod"),
         {QStringLiteral("DATA_PRODUCAO"), QStringLiteral("ID_LOCAL_PRODUCAO"), QStringLiteral("DATA_ETIQUETA"),
          QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_INSPECAO"),
          QStringLiteral("DESC_SIF"), QStringLiteral("COMESTIVEL")},
         {{QStringLiteral("QUANTIDADE"), QStringLiteral("PESO_KG"), false},
          {QStringLiteral("PESO_SOBRA"), QStringLiteral("SOBRA_KG"), false}},
         QString(),
         QString(),
         QString(),
         false,
         QStringLiteral("Registros_ProdManual")},
        {QStringLiteral("estoque"),
         QString(),
         {QStringLiteral("DATA"), QStringLiteral("ID_CATEGORIA_SIF"), QStringLiteral("CODIGO_INSPECAO")},
         {{QStringLiteral("PESO"), QStringLiteral("PESO_KG"), false, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("ZERADO")}},
         QString(),
         QString(),
         QString(),
         true},
    };
    // Built on the first call and kept until the program ends, so a RegisterSummer may hold a
    // reference to one of the entries.
    return layouts;
}

// Of the layouts listed above only producao has a manual statement; for the others kind "manual"
// falls back to the ordinary one, which is empty for estoque because its register is made from
// other maps.
QString registerStatement(const RegisterLayout &layout, const QString &kind)
{
    return kind == QLatin1String("manual") && !layout.manualStatement.isEmpty() ? layout.manualStatement : layout.statement;
}

// Collects the whole part and the decimals as two integers and joins them at the end: "-1615.9"
// gives 1615 and 9, the 9 is padded to 900000, and the result is -1615900000. On false *value is
// left as it was, so a caller must not take it for the number read.
bool decimalMillionths(const QString &text, qint64 *value)
{
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    qsizetype at = 0;
    const bool negative = text.at(0) == QLatin1Char('-');
    if (negative)
        ++at;
    qint64 whole = 0;
    int wholeDigits = 0;
    // isDigit() also accepts the digits of other scripts, for which subtracting '0' would give a
    // wrong value; the bound of 128 keeps to ASCII.
    for (; at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128; ++at) {
        // Checked before the digit is added, so nothing overflows: whole may be at most
        // 922337203684 here, which grows to at most 9223372036849, and that times 1000000 plus a
        // fraction of 999999 still fits in a qint64.
        if (whole > (std::numeric_limits<qint64>::max() / 1000000 - 9) / 10)
            return false;
        whole = whole * 10 + (text.at(at).unicode() - '0');
        ++wholeDigits;
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    if (at < text.size() && text.at(at) == QLatin1Char('.')) {
        for (++at; at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128; ++at) {
            if (++fractionDigits > 6)
                return false;
            fraction = fraction * 10 + (text.at(at).unicode() - '0');
        }
        // A point needs a decimal after it: "12." is refused.
        if (fractionDigits == 0)
            return false;
    }
    // Text left over means a character that has no place in a number, such as the comma of
    // "1,615.9". A lone "-" and ".5" fail for want of a whole digit.
    if (at != text.size() || wholeDigits == 0)
        return false;
    // Scales the decimals to six places: "5" becomes 500000 and "05" becomes 50000.
    for (int i = fractionDigits; i < 6; ++i)
        fraction *= 10;
    *value = (whole * 1000000 + fraction) * (negative ? -1 : 1);
    return true;
}

QString millionthsText(qint64 value)
{
    const bool negative = value < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString text = QString::number(magnitude / 1000000);
    if (const quint64 fraction = magnitude % 1000000; fraction != 0) {
        // Padded to six digits before the trailing zeros go, or the leading ones would be lost:
        // 5000 millionths become "005000", then "005", and print as 0.005.
        QString digits = QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

// An empty result alone does not mean failure, since an empty list of names gives one too (a
// layout without figures). Callers therefore judge by *missing, which is written only when a name
// is not found.
QList<int> columnsOf(const QStringList &header, const QStringList &names, QString *missing)
{
    QList<int> places;
    for (const QString &name : names) {
        const int at = int(header.indexOf(name));
        if (at < 0) {
            *missing = name;
            return {};
        }
        places << at;
    }
    return places;
}

namespace {

// Names a row in the problem lines, as in "DATA=x, SERIE=y". value() gives an empty text where
// there are fewer values than keys.
QString rowText(const QStringList &keys, const QStringList &values)
{
    QStringList parts;
    for (int i = 0; i < keys.size(); ++i)
        parts << keys.at(i) + QLatin1Char('=') + values.value(i);
    return parts.join(QStringLiteral(", "));
}

} // namespace

namespace {

// The fields at the key places, in the layout's order, so that keys taken from the register and
// from the map's CSV compare equal. A record too short for a place gives an empty field there.
QStringList keyOf(const QStringList &record, const QList<int> &places)
{
    QStringList key;
    for (int at : places)
        key << record.value(at);
    return key;
}

} // namespace

// What the summer carries between records: the column places found by start(), the running nets
// per day, and the row of the previous record.
struct RegisterSummer::State {
    // One day of one row: the net of each figure, not yet clamped, and the distinct values its
    // records have in the clamped column.
    struct DayNet {
        QList<qint64> sums;
        QStringList said;
    };
    // Places in the register's header. registerValues, netPlaces and clampedPlaces run parallel to
    // the layout's figures, so one index f serves them all.
    QList<int> registerKeys, registerValues, netPlaces, clampedPlaces;
    // -1 where the layout names no such column.
    int counted = -1, day = -1, clamped = -1;
    // Keyed by the row's keys with the day appended as a last element, which finish() cuts off
    // again.
    QHash<QStringList, DayNet> days;
    // The day keys as they first show, so that finish() reports problems in the register's order
    // and not in the hash's.
    QList<QStringList> dayOrder;
    // Records of a row mostly follow one another: the previous record's
    // row is taken again without a look-up when its keys are the same.
    QStringList current;
    // row and count point into the hashes of sums_. An insertion can move a hash's entries, so
    // both are taken anew whenever the keys change, the only time add() inserts into those two
    // hashes. row stays null when the map nets per day.
    QList<qint64> *row = nullptr;
    qsizetype *count = nullptr;
    // Counts the records without the header, from 1, for the problem lines.
    qsizetype number = 0;
    bool started = false;
    bool failed = false;
};

// The layout is kept by reference and must outlive the summer.
RegisterSummer::RegisterSummer(const RegisterLayout &layout)
    : layout_(layout)
    , s_(std::make_unique<State>())
{
}

RegisterSummer::~RegisterSummer() = default;

// Finds every column before the first record is read, and reports just the first one missing: each
// later check is skipped or leaves the name alone once missing is set. Call it once per summer, as
// the net and clamped places are appended and not reset.
bool RegisterSummer::start(const QStringList &header)
{
    State &s = *s_;
    s.started = true;
    QStringList registerFigures;
    for (const ProvedFigure &figure : layout_.figures)
        registerFigures << figure.registerColumn;
    QString missing;
    s.registerKeys = columnsOf(header, layout_.keys, &missing);
    // Skipped when the keys were not found, so that a missing figure does not replace the name of
    // the missing key.
    s.registerValues = s.registerKeys.isEmpty() ? QList<int>{} : columnsOf(header, registerFigures, &missing);
    s.counted = layout_.countedColumn.isEmpty() ? -1 : int(header.indexOf(layout_.countedColumn));
    if (missing.isEmpty() && !layout_.countedColumn.isEmpty() && s.counted < 0)
        missing = layout_.countedColumn;
    s.day = layout_.dayColumn.isEmpty() ? -1 : int(header.indexOf(layout_.dayColumn));
    if (missing.isEmpty() && !layout_.dayColumn.isEmpty() && s.day < 0)
        missing = layout_.dayColumn;
    s.clamped = layout_.clampedColumn.isEmpty() ? -1 : int(header.indexOf(layout_.clampedColumn));
    if (missing.isEmpty() && !layout_.clampedColumn.isEmpty() && s.clamped < 0)
        missing = layout_.clampedColumn;
    // Where a clamped figure's net and mark stand (-1: not clamped).
    for (const ProvedFigure &figure : layout_.figures) {
        // A place is pushed for each figure, clamped or not, to keep the lists in step with the
        // figures.
        s.netPlaces << -1;
        s.clampedPlaces << -1;
        if (figure.netColumn.isEmpty() || !missing.isEmpty())
            continue;
        s.netPlaces.last() = int(header.indexOf(figure.netColumn));
        s.clampedPlaces.last() = int(header.indexOf(figure.clampedColumn));
        if (s.netPlaces.last() < 0)
            missing = figure.netColumn;
        else if (s.clampedPlaces.last() < 0)
            missing = figure.clampedColumn;
    }
    if (!missing.isEmpty()) {
        sums_.problems << QCoreApplication::translate("PackRegisters", "os registros não têm a coluna %1").arg(missing);
        // From here add() ignores its records and finish() returns false with the problem noted
        // above.
        s.failed = true;
        return false;
    }
    return true;
}

void RegisterSummer::add(const QStringList &record)
{
    State &s = *s_;
    if (!s.started || s.failed)
        return;
    const qsizetype r = ++s.number;
    QStringList &problems = sums_.problems;
    const auto sameKey = [&s](const QStringList &fields, const QStringList &known) {
        for (qsizetype k = 0; k < s.registerKeys.size(); ++k)
            if (fields.value(s.registerKeys.at(k)) != known.at(k))
                return false;
        return true;
    };
    // A null count marks the first record, when current holds no row yet.
    if (!s.count || !sameKey(record, s.current)) {
        s.current = keyOf(record, s.registerKeys);
        s.row = nullptr;
        if (s.day < 0) {
            // The entry is made even when the layout has no figures; proveSums() goes through
            // these keys to find records whose row the map lacks.
            s.row = &sums_.sums[s.current];
            s.row->resize(layout_.figures.size());
        }
        s.count = &sums_.records[s.current];
    }
    // A record counts for its row even if one of its figures turns out to be no number.
    ++*s.count;
    const QStringList &current = s.current;
    QList<qint64> *target = s.row;
    // With a day column the values go to the day's net, not to the row: the clamp applies to each
    // finished day, so the row's sum can only be made in finish().
    if (s.day >= 0) {
        const QStringList dayKey = current + QStringList{record.value(s.day)};
        auto found = s.days.find(dayKey);
        if (found == s.days.end()) {
            found = s.days.insert(dayKey, State::DayNet{QList<qint64>(layout_.figures.size()), {}});
            s.dayOrder << dayKey;
        }
        // Kept once per distinct value: a day whose records all agree ends with a single entry.
        if (s.clamped >= 0 && !found->said.contains(record.value(s.clamped)))
            found->said << record.value(s.clamped);
        target = &found->sums;
    }
    for (int f = 0; f < layout_.figures.size(); ++f) {
        if (s.netPlaces.at(f) < 0)
            continue;
        QList<QStringList> &said = sums_.marks[current];
        // One slot per figure; the slot of a figure without a net column stays empty, which
        // proveSums() reads as nothing said.
        said.resize(layout_.figures.size());
        // The first record of a row sets the pair, and each later one must repeat it as text: "-3"
        // and "-3.0" count as different.
        const QStringList mark{record.value(s.netPlaces.at(f)), record.value(s.clampedPlaces.at(f))};
        if (said.at(f).isEmpty())
            said[f] = mark;
        else if (said.at(f) != mark)
            problems << QCoreApplication::translate("PackRegisters", "registro %1 da linha %2: %3 %4 e %5 %6, outro registro da linha diz %7 e %8")
                            .arg(r)
                            .arg(rowText(layout_.keys, current), layout_.figures.at(f).netColumn, mark.at(0),
                                 layout_.figures.at(f).clampedColumn, mark.at(1), said.at(f).at(0), said.at(f).at(1));
    }
    // Two records of a row with a lot figure of 40, one marked S and one N, add 40 and not 80.
    const bool countsRow = s.counted >= 0 && record.value(s.counted) == QLatin1String("S");
    for (int f = 0; f < layout_.figures.size(); ++f) {
        if (layout_.figures.at(f).countedOnly && !countsRow)
            continue;
        qint64 value = 0;
        if (!decimalMillionths(record.value(s.registerValues.at(f)), &value)) {
            // A bad figure adds nothing, and the record's other figures still count. The record
            // number has its own arg() call; the texts go in together, so that a % inside one of
            // them is not taken for a placeholder.
            problems << QCoreApplication::translate("PackRegisters", "registro %1 da linha %2: %3 não é um número: %4")
                            .arg(r)
                            .arg(rowText(layout_.keys, current), layout_.figures.at(f).registerColumn,
                                 record.value(s.registerValues.at(f)));
            continue;
        }
        (*target)[f] += value;
    }
}

// Turns the day nets into row sums where the map nets per day, then moves everything into *into.
// The summer is emptied by that, so it can be finished only once.
bool RegisterSummer::finish(RegisterSums *into)
{
    State &s = *s_;
    if (!s.started) {
        // Reached when no header was given, as when sumRegister() gets an empty list.
        sums_.problems << QCoreApplication::translate("PackRegisters", "os registros não têm cabeçalho");
        s.failed = true;
    }
    if (s.failed) {
        *into = std::move(sums_);
        return false;
    }
    QHash<QStringList, QList<qint64>> &sums = sums_.sums;
    QStringList &problems = sums_.problems;
    // A day's net below zero is shown as 0, and its records must say so.
    for (const QStringList &dayKey : s.dayOrder) {
        const State::DayNet &net = s.days.value(dayKey);
        const QStringList key = dayKey.mid(0, dayKey.size() - 1);
        QList<qint64> &rowSums = sums[key];
        rowSums.resize(layout_.figures.size());
        bool below = false;
        QStringList figures;
        for (int f = 0; f < layout_.figures.size(); ++f) {
            below = below || net.sums.at(f) < 0;
            // Clamped day by day: nets of 5, -3 and 2 make a row of 7, where clamping the row's
            // total would give 4.
            rowSums[f] += std::max<qint64>(net.sums.at(f), 0);
            figures << layout_.figures.at(f).registerColumn + QLatin1Char(' ') + millionthsText(net.sums.at(f));
        }
        // The mark is for the day as a whole: one figure below zero is enough for S. A day whose
        // records hold both S and N fails as well, since said then has two entries.
        const QString expected = below ? QStringLiteral("S") : QStringLiteral("N");
        if (s.clamped >= 0 && net.said != QStringList{expected})
            problems << QCoreApplication::translate("PackRegisters", "linha %1, dia %2: %3 nesse dia, mas %4 não é %5 em todos os seus registros")
                            .arg(rowText(layout_.keys, key), dayKey.last(), figures.join(QStringLiteral(", ")), layout_.clampedColumn,
                                 expected);
    }
    *into = std::move(sums_);
    return true;
}

bool sumRegister(const RegisterLayout &layout, const QList<QStringList> &registerRecords, RegisterSums *into)
{
    RegisterSummer summer(layout);
    // When start() fails or there is no header, no record is added, and finish() still passes on
    // the problem.
    if (!registerRecords.isEmpty() && summer.start(registerRecords.first()))
        for (qsizetype r = 1; r < registerRecords.size(); ++r)
            summer.add(registerRecords.at(r));
    return summer.finish(into);
}

QStringList proveRegister(const RegisterLayout &layout, const QByteArray &mapCsv, const QList<QStringList> &registerRecords)
{
    RegisterSums summed;
    const bool complete = sumRegister(layout, registerRecords, &summed);
    return proveSums(layout, mapCsv, summed, complete);
}

QStringList proveSums(const RegisterLayout &layout, const QByteArray &mapCsv, const RegisterSums &register_, bool complete)
{
    QList<QStringList> mapRecords;
    // The map's own faults are returned first and alone, even when the register could not be
    // summed either.
    if (QString error; !csv::read(mapCsv, &mapRecords, &error))
        return {QCoreApplication::translate("PackRegisters", "o CSV do mapa não pode ser lido: %1").arg(error)};
    if (mapRecords.isEmpty())
        return {QCoreApplication::translate("PackRegisters", "o CSV do mapa não tem cabeçalho")};
    QStringList mapFigures;
    for (const ProvedFigure &figure : layout.figures)
        mapFigures << figure.mapColumn;
    QString missing;
    const QList<int> mapKeys = columnsOf(mapRecords.first(), layout.keys, &missing);
    const QList<int> mapValues = mapKeys.isEmpty() ? QList<int>{} : columnsOf(mapRecords.first(), mapFigures, &missing);
    if (!missing.isEmpty())
        return {QCoreApplication::translate("PackRegisters", "o CSV do mapa não tem a coluna %1").arg(missing)};
    // The sums are not usable when a register column was missing, and comparing them would report
    // every row as different.
    if (!complete)
        return register_.problems;
    QStringList problems = register_.problems;
    const QHash<QStringList, QList<qint64>> &sums = register_.sums;
    const QHash<QStringList, qsizetype> &recordsOf = register_.records;
    const QHash<QStringList, QList<QStringList>> &marks = register_.marks;
    // The map's rows, summed where two share their keys.
    QHash<QStringList, QList<qint64>> rows;
    // The rows per key, needed for a map without figures, where only the number of repeats can be
    // compared.
    QHash<QStringList, qsizetype> rowsOf;
    // Rows as they first show in the CSV, so the problem lines follow the map and not the hash.
    QList<QStringList> order;
    for (qsizetype r = 1; r < mapRecords.size(); ++r) {
        const QStringList &record = mapRecords.at(r);
        const QStringList key = keyOf(record, mapKeys);
        ++rowsOf[key];
        auto found = rows.find(key);
        if (found == rows.end()) {
            found = rows.insert(key, QList<qint64>(layout.figures.size()));
            order << key;
        }
        for (int f = 0; f < layout.figures.size(); ++f) {
            qint64 value = 0;
            if (!decimalMillionths(record.value(mapValues.at(f)), &value)) {
                problems << QCoreApplication::translate("PackRegisters", "linha %1: %2 não é um número: %3")
                                .arg(rowText(layout.keys, key), layout.figures.at(f).mapColumn, record.value(mapValues.at(f)));
                continue;
            }
            (*found)[f] += value;
        }
    }
    // A map without figures is proved by its rows: each the register's once.
    if (layout.figures.isEmpty())
        for (const QStringList &key : order)
            if (rowsOf.value(key) != recordsOf.value(key))
                problems << QCoreApplication::translate("PackRegisters", "linha %1: %2 vez(es) no mapa, %3 nos registros")
                                .arg(rowText(layout.keys, key))
                                .arg(rowsOf.value(key))
                                .arg(recordsOf.value(key));
    for (const QStringList &key : order) {
        const QList<qint64> &printed = rows.value(key);
        // A map row with no records is compared with zeros: it passes if its figures are all 0 and
        // is reported otherwise.
        const QList<qint64> added = sums.value(key, QList<qint64>(layout.figures.size()));
        for (int f = 0; f < layout.figures.size(); ++f) {
            const ProvedFigure &figure = layout.figures.at(f);
            const bool clamps = !figure.netColumn.isEmpty();
            // Only a figure with a net column is clamped here; day nets were already clamped in
            // finish(). A sum of -3 must be printed as 0, and the problem line then gives the net
            // as well.
            const qint64 shown = clamps ? std::max<qint64>(added.value(f), 0) : added.value(f);
            if (printed.at(f) != shown)
                problems << (clamps && shown != added.value(f)
                                 ? QCoreApplication::translate("PackRegisters", "linha %1: %2 %3 no mapa, %4 nos registros (líquido %5)")
                                       .arg(rowText(layout.keys, key), figure.mapColumn, millionthsText(printed.at(f)),
                                            millionthsText(shown), millionthsText(added.value(f)))
                                 : QCoreApplication::translate("PackRegisters", "linha %1: %2 %3 no mapa, %4 nos registros")
                                       .arg(rowText(layout.keys, key), figure.mapColumn, millionthsText(printed.at(f)),
                                            millionthsText(shown)));
            // The net the records say and their mark of a row shown as 0.
            const QStringList said = marks.value(key).value(f);
            // Nothing is said when the row has no records.
            if (!clamps || said.isEmpty())
                continue;
            qint64 net = 0;
            // The net the records state must equal their own sum before the clamp: records adding
            // up to -3 must say -3, though the map shows 0.
            if (!decimalMillionths(said.at(0), &net) || net != added.value(f))
                problems << QCoreApplication::translate("PackRegisters", "linha %1: %2 %3 nos registros, que somam %4")
                                .arg(rowText(layout.keys, key), figure.netColumn, said.at(0), millionthsText(added.value(f)));
            // A net of exactly 0 is N, as nothing was clamped.
            const QString mark = added.value(f) < 0 ? QStringLiteral("S") : QStringLiteral("N");
            if (said.at(1) != mark)
                problems << QCoreApplication::translate("PackRegisters", "linha %1: %2 %3 nos registros, %4 para o líquido %5")
                                .arg(rowText(layout.keys, key), figure.clampedColumn, said.at(1), mark, millionthsText(added.value(f)));
        }
    }
    // The other direction: records whose row is not in the map. These lines follow the hash's
    // order, which is not fixed.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        if (!rows.contains(it.key()))
            problems << QCoreApplication::translate("PackRegisters", "registros da linha %1, que o mapa não tem").arg(rowText(layout.keys, it.key()));
    return problems;
}

// 15 + 16: a gzip header and trailer around the deflate stream; its time
// stamp stays 0, so the same records give the same bytes. The fastest
// level: a register of a million records packs in a fifth of the default
// level's time for about a tenth more bytes.
constexpr int kGzipLevel = Z_BEST_SPEED;

struct GzipWriter::State {
    // Zeroed, as deflateInit2() reads the allocator fields, and null there selects zlib's own.
    z_stream stream{};
    bool ready = false;
    // Set by an error and also by a successful finish(); either way append() and finish() refuse
    // from then on.
    bool failed = false;
    // The packed bytes so far, which stay in memory until finish() moves them out.
    QByteArray out;
};

GzipWriter::GzipWriter()
    : s_(std::make_unique<State>())
{
    s_->ready = deflateInit2(&s_->stream, kGzipLevel, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) == Z_OK;
}

GzipWriter::~GzipWriter()
{
    // Only a stream that was set up has anything to release.
    if (s_->ready)
        deflateEnd(&s_->stream);
}

namespace {

// One deflate call over the input given, repeated while the output fills.
int deflated(z_stream &stream, QByteArray &out, int flush)
{
    int result = Z_OK;
    do {
        char chunk[1 << 16];
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        result = deflate(&stream, flush);
        // Z_BUF_ERROR is let through: it comes when the last chunk was filled exactly and the next
        // call finds nothing left to do, which is no failure.
        if (result == Z_STREAM_ERROR)
            return result;
        // Only the part of the chunk that was written. A chunk filled to the end may mean more
        // output is waiting, hence the loop.
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
    } while (stream.avail_out == 0);
    return result;
}

} // namespace

bool GzipWriter::append(QByteArrayView bytes, QString *error)
{
    State &s = *s_;
    if (!s.ready || s.failed) {
        *error = s.ready ? QCoreApplication::translate("PackRegisters", "a compressão falhou")
                         : QCoreApplication::translate("PackRegisters", "a compressão não pôde começar");
        s.failed = true;
        return false;
    }
    // zlib counts in 32 bits: the input goes in slices.
    constexpr qsizetype slice = qsizetype(1) << 30;
    // 2.5 GiB go in as slices of 1, 1 and 0.5 GiB. Empty input skips the loop and succeeds.
    for (qsizetype taken = 0; taken < bytes.size();) {
        const qsizetype now = std::min(bytes.size() - taken, slice);
        // zlib's next_in is not const by default, but deflate() only reads from it.
        s.stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data() + taken));
        s.stream.avail_in = uInt(now);
        // All the input must be taken, so that no part of the caller's buffer is needed after
        // append() returns.
        if (deflated(s.stream, s.out, Z_NO_FLUSH) == Z_STREAM_ERROR || s.stream.avail_in != 0) {
            s.failed = true;
            *error = QCoreApplication::translate("PackRegisters", "a compressão falhou");
            return false;
        }
        taken += now;
    }
    return true;
}

bool GzipWriter::finish(QByteArray *packed, QString *error)
{
    State &s = *s_;
    if (!s.ready || s.failed) {
        *error = s.ready ? QCoreApplication::translate("PackRegisters", "a compressão falhou")
                         : QCoreApplication::translate("PackRegisters", "a compressão não pôde começar");
        return false;
    }
    s.stream.next_in = nullptr;
    s.stream.avail_in = 0;
    // Z_FINISH writes out what zlib still holds and the gzip trailer; only Z_STREAM_END says the
    // member is complete.
    if (deflated(s.stream, s.out, Z_FINISH) != Z_STREAM_END) {
        s.failed = true;
        *error = QCoreApplication::translate("PackRegisters", "a compressão falhou");
        return false;
    }
    s.failed = true; // the member is complete: nothing more goes in
    *packed = std::move(s.out);
    return true;
}

// Empty bytes still give a member with its header and trailer, so an empty result always means an
// error.
QByteArray gzip(const QByteArray &bytes, QString *error)
{
    GzipWriter writer;
    QByteArray packed;
    if (!writer.append(bytes, error) || !writer.finish(&packed, error))
        return {};
    return packed;
}

} // namespace kovra::host::registers
