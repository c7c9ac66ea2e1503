/*
 * Turns register records and figures into the words and numbers a clerk reads. recordName drives
 * most of it: it takes the record's table from TABELA, finds that table's entry in kWords, reads
 * the columns listed there through the header, and joins them into a bracketed context that ends
 * with a date written by screenDate. The figure functions work from a register column instead:
 * registerColumnOf leads from a map's figure to that column, figureUnit gives its unit and
 * decimals, and screenNumber prints the value. The tables are constant, so the functions share no
 * changing state.
 */
#include "RecordWords.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <iterator>

namespace kovra::host::registers {

namespace {

// A column that places a record, and the word before its value; a null
// word marks the record's date.
struct Place {
    const char *column;
    const char *word;
};

// Per table of the registers: the clerk's word for one of its records and
// the columns it is found by, in the order they are said.
struct Words {
    const char *table;
    const char *word;
    // Entries not given are zero-filled, so a null column marks the end of a shorter list.
    // item_lote_devolucao fills all six, so a longer list needs a larger array.
    Place places[6];
};

// QT_TRANSLATE_NOOP only marks the words for extraction and leaves the literal as it is. Its
// context must stay equal to the one said passes to translate, or the translations are not found.
const Words kWords[] = {
    {"carcaca_pesagem", QT_TRANSLATE_NOOP("RecordWords", "pesagem"),
     {{"LOTE", QT_TRANSLATE_NOOP("RecordWords", "lote")}, {"DATA", nullptr}}},
    {"lote_abate_curral", QT_TRANSLATE_NOOP("RecordWords", "curral"),
     {{"LOTE", QT_TRANSLATE_NOOP("RecordWords", "lote")}, {"DATA", nullptr}}},
    {"gta", QT_TRANSLATE_NOOP("RecordWords", "GTA"),
     {{"NUMERO_GTA", QT_TRANSLATE_NOOP("RecordWords", "número")}, {"LOTE", QT_TRANSLATE_NOOP("RecordWords", "lote")},
      {"DATA", nullptr}}},
    {"item_recepcao_produto", QT_TRANSLATE_NOOP("RecordWords", "item de recepção"),
     {{"RECEPCAO", QT_TRANSLATE_NOOP("RecordWords", "recepção")}, {"PRODUTO", QT_TRANSLATE_NOOP("RecordWords", "produto")},
      {"CAIXA", QT_TRANSLATE_NOOP("RecordWords", "caixa")}, {"DATA_REGISTRO", nullptr}}},
    {"item_pedido", QT_TRANSLATE_NOOP("RecordWords", "item de pedido"),
     {{"PEDIDO", QT_TRANSLATE_NOOP("RecordWords", "pedido")}, {"INVOICE", QT_TRANSLATE_NOOP("RecordWords", "invoice")},
      {"PRODUTO", QT_TRANSLATE_NOOP("RecordWords", "produto")}, {"DATA_REGISTRO", nullptr}}},
    {"item_lote_devolucao", QT_TRANSLATE_NOOP("RecordWords", "item de devolução"),
     {{"DEVOLUCAO", QT_TRANSLATE_NOOP("RecordWords", "devolução")},
      {"NOTA_ENTRADA", QT_TRANSLATE_NOOP("RecordWords", "nota de entrada")},
      {"PEDIDO", QT_TRANSLATE_NOOP("RecordWords", "pedido")}, {"PRODUTO", QT_TRANSLATE_NOOP("RecordWords", "produto")},
      // A foreign return without an entry invoice has no moment of its own:
      // the billing day it counts on places it.
      {"DATA_REGISTRO", nullptr}, {"DIA_FATURAMENTO", nullptr}}},
    {"lote_entrada", QT_TRANSLATE_NOOP("RecordWords", "entrada de lote"),
     {{"LOTE", QT_TRANSLATE_NOOP("RecordWords", "lote")}, {"ORDEM", QT_TRANSLATE_NOOP("RecordWords", "tabela de produção")},
      {"PRODUTO", QT_TRANSLATE_NOOP("RecordWords", "produto")}, {"DATA_REGISTRO", nullptr}}},
    {"pesagem_produto", QT_TRANSLATE_NOOP("RecordWords", "pesagem de produto"),
     {{"LOTE", QT_TRANSLATE_NOOP("RecordWords", "lote")}, {"PRODUTO", QT_TRANSLATE_NOOP("RecordWords", "produto")},
      {"DATA_REGISTRO", nullptr}}},
    {"conta_corrente_estoque", QT_TRANSLATE_NOOP("RecordWords", "conta corrente de estoque"),
     {{"ORDEM", QT_TRANSLATE_NOOP("RecordWords", "tabela de produção")}, {"PRODUTO", QT_TRANSLATE_NOOP("RecordWords", "produto")},
      {"DATA_REGISTRO", nullptr}}},
    {"item_tabela_pcp", QT_TRANSLATE_NOOP("RecordWords", "item de tabela de produção"),
     {{"ORDEM", QT_TRANSLATE_NOOP("RecordWords", "tabela de produção")}, {"PRODUTO", QT_TRANSLATE_NOOP("RecordWords", "produto")},
      {"DATA_REGISTRO", nullptr}}},
    {"produto", QT_TRANSLATE_NOOP("RecordWords", "produto"),
     {{"PRODUTO", QT_TRANSLATE_NOOP("RecordWords", "código")}, {"MATERIAL", QT_TRANSLATE_NOOP("RecordWords", "material")}}},
};

// The figures' units, with the decimals the screen prints them with.
struct Unit {
    const char *column;
    const char *unit;
    int decimals;
};
const Unit kUnits[] = {
    {"PESO_KG", QT_TRANSLATE_NOOP("RecordWords", "kg"), 3},
    {"CABECAS", QT_TRANSLATE_NOOP("RecordWords", "cabeças"), 0},
    {"MORTOS", QT_TRANSLATE_NOOP("RecordWords", "mortos"), 0},
};

QString said(const char *word, bool inUserLanguage)
{
    return inUserLanguage ? QCoreApplication::translate("RecordWords", word) : QString::fromUtf8(word);
}

const Words *wordsOf(const QString &table)
{
    for (const Words &w : kWords)
        if (table == QLatin1String(w.table))
            return &w;
    return nullptr;
}

} // namespace

QString screenDate(const QString &text)
{
    // The time may be missing or lack its seconds, and it is matched only to be dropped:
    // "2026-03-05 06:01" gives 05/03/2026.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return text;
    return m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(1);
}

QString recordName(const RegisterLayout &layout, const QStringList &header, const QStringList &record, bool inUserLanguage)
{
    // A column the header does not have and a record too short to reach it both read as empty,
    // which lets registers with different columns share the code below.
    const auto value = [&](const QString &column) {
        const qsizetype at = header.indexOf(column);
        return at < 0 ? QString() : record.value(at);
    };
    const QString table = value(QStringLiteral("TABELA"));
    // The stock map's records are rows of the maps it nets, as filed in the
    // pack: the clerk finds them by the row's number in that map's CSV.
    static const QRegularExpression mapCsv(QStringLiteral("^(\\d{2}-[a-z-]+)\\.csv$"));
    if (const QRegularExpressionMatch m = mapCsv.match(table); m.hasMatch()) {
        // Both values go in through one call of arg, so a percent sign inside the first cannot be
        // taken for the second's place. TABELA "01-abate.csv" with ID 12 gives "linha 12 de
        // 01-abate".
        QString name = said(QT_TRANSLATE_NOOP("RecordWords", "linha %1 de %2"), inUserLanguage)
                           .arg(value(QStringLiteral("ID")), m.captured(1));
        const QString when = screenDate(value(QStringLiteral("DATA_REGISTRO")));
        if (!when.isEmpty())
            name += QStringLiteral(" (") + when + QLatin1Char(')');
        return name;
    }
    const Words *words = wordsOf(table);
    QStringList context;
    QString date;
    if (words) {
        for (const Place &p : words->places) {
            if (!p.column)
                break;
            const QString v = value(QString::fromLatin1(p.column));
            if (v.isEmpty())
                continue;
            // The first date column with a value wins, so a return's DATA_REGISTRO goes before its
            // DIA_FATURAMENTO. The date is held apart from the context so that it can be added
            // last.
            if (p.word)
                context << said(p.word, inUserLanguage) + QLatin1Char(' ') + v;
            else if (date.isEmpty())
                date = screenDate(v);
        }
    }
    // The map row's date, the first of its keys, places every record.
    if (date.isEmpty() && !layout.keys.isEmpty()) {
        const QString first = value(layout.keys.first());
        // screenDate hands back unchanged a text that is not a date, so a difference means the key
        // holds one. A first key of another kind is left out of the name.
        if (screenDate(first) != first)
            date = screenDate(first);
    }
    if (!date.isEmpty())
        context << date;
    // A table without an entry in kWords is called by its own name, and then only the date from
    // the map row's key can appear in the brackets.
    QString name = (words ? said(words->word, inUserLanguage) : table) + QLatin1Char(' ') + value(QStringLiteral("ID"));
    if (!context.isEmpty())
        name += QStringLiteral(" (") + context.join(QStringLiteral(", ")) + QLatin1Char(')');
    return name;
}

FigureUnit figureUnit(const QString &registerColumn, bool inUserLanguage)
{
    for (const Unit &u : kUnits)
        if (registerColumn == QLatin1String(u.column))
            return {said(u.unit, inUserLanguage), u.decimals};
    return {registerColumn.toLower(), 0};
}

QString registerColumnOf(const RegisterLayout &layout, const QString &mapColumn)
{
    for (const ProvedFigure &f : layout.figures)
        if (f.mapColumn == mapColumn)
            return f.registerColumn;
    return {};
}

QString screenNumber(qint64 millionths, int decimals)
{
    const bool negative = millionths < 0;
    // Negating as unsigned gives the right magnitude even for the smallest qint64, whose positive
    // counterpart does not fit the signed type.
    const quint64 magnitude = negative ? quint64(0) - quint64(millionths) : quint64(millionths);
    QString whole = QString::number(magnitude / 1000000);
    // The dots go in from the right, so an insertion does not shift the positions still to come:
    // 1234567 takes one at 4, then one at 1, giving 1.234.567.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char('.'));
    QString fraction = QStringLiteral("%1").arg(magnitude % 1000000, 6, 10, QLatin1Char('0'));
    // Only zeros beyond the wanted decimals are cut. 1615900000 with 3 decimals has the fraction
    // 900000, cut to 900, and prints 1.615,900; 1234567 with 0 decimals keeps its whole fraction
    // and prints 1,234567.
    while (fraction.size() > decimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text = fraction.isEmpty() ? whole : whole + QLatin1Char(',') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace kovra::host::registers
