/*
 * Turns a pack's checksum list and filter record into bytes and back, reads its summary, and maps
 * outcomes to the words filed for them. Nothing here opens a file: the functions work on bytes and
 * lists handed to them and share no state beyond a constant table. Each parser resets its output
 * first, then stops at the first line it cannot accept with false and *error. Entries read before
 * that line stay in the output, so a caller may use it only after true. The two CSV parsers go
 * through readRecords, then find their columns by header name before touching a data row.
 */
#include "PackFiles.h"

#include "Csv.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace kovra::host::packfiles {

namespace {

// Upper-case digits are refused, so a digest has a single spelling and can be compared byte for
// byte. The length test also keeps an empty digest from passing, since all_of is true for an empty
// range.
bool hexDigest(const QByteArray &digest)
{
    if (digest.size() != 64)
        return false;
    return std::all_of(digest.begin(), digest.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

bool plainName(const QString &name)
{
    // The leading-dot test covers ".", ".." and hidden names at once.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name == QLatin1String(kSumsName) || name.size() > 255)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

QByteArray sumsText(QList<Sum> sums)
{
    // The list is taken by value, so sorting leaves the caller's order alone, and the same sums
    // give the same text whatever order they came in.
    std::sort(sums.begin(), sums.end(), [](const Sum &a, const Sum &b) { return a.name < b.name; });
    QByteArray text;
    for (const Sum &sum : sums)
        text += sum.digest + "  " + sum.name.toUtf8() + '\n';
    // An empty list gives empty text, which parseSums refuses.
    return text;
}

bool parseSums(const QByteArray &text, QList<Sum> *sums, QString *error)
{
    sums->clear();
    if (text.isEmpty() || !text.endsWith('\n')) {
        *error = text.isEmpty() ? QCoreApplication::translate("PackFiles", "está vazio") : QCoreApplication::translate("PackFiles", "a última linha está cortada");
        return false;
    }
    // The final newline is dropped before splitting, otherwise the split would yield an empty last
    // line and a good file would be refused. A blank line elsewhere still fails the length test
    // below.
    const QList<QByteArray> lines = text.left(text.size() - 1).split('\n');
    QHash<QString, int> seen;
    for (int i = 0; i < lines.size(); ++i) {
        // The shortest valid line is 67 bytes: 64 of digest, 2 of separator and 1 of name. The
        // length is tested first because the tests after it index bytes 64 and 65.
        const QByteArray &line = lines[i];
        const QString where = QCoreApplication::translate("PackFiles", "linha %1").arg(i + 1);
        // "<64 hex><space><space or *><name>"
        if (line.size() < 67 || line[64] != ' ' || (line[65] != ' ' && line[65] != '*') || !hexDigest(line.left(64))) {
            *error = QCoreApplication::translate("PackFiles", "%1 não é \"<sha256>  <arquivo>\"").arg(where);
            return false;
        }
        const QByteArray bytes = line.mid(66);
        const QString name = QString::fromUtf8(bytes);
        // Decoding replaces invalid UTF-8 with a substitute character, so encoding the name again
        // and comparing catches bytes that are no valid name. Without this, two different byte
        // sequences could decode to the same name.
        if (name.toUtf8() != bytes || !plainName(name)) {
            *error = QCoreApplication::translate("PackFiles", "%1 nomeia um arquivo que não é do próprio pacote (um nome simples na sua pasta)").arg(where);
            return false;
        }
        if (seen.contains(name)) {
            *error = QCoreApplication::translate("PackFiles", "%1 nomeia %2 uma segunda vez").arg(where, name);
            return false;
        }
        seen.insert(name, i);
        sums->append(Sum{line.left(64), name});
    }
    return true;
}

// A map without actions leaves no row, so it does not come back from parseFilters. A map's actions
// must sit in one entry: rows for map A, then B, then A again would be refused on reading.
QByteArray filtersText(const QList<MapActions> &maps)
{
    QList<QStringList> records{{QStringLiteral("mapa"), QStringLiteral("acao"), QStringLiteral("controle"),
                                QStringLiteral("valor")}};
    for (const MapActions &m : maps) {
        for (const FilterAction &a : m.actions) {
            const QString option = a.kind == FilterAction::Set    ? QStringLiteral("--set")
                                   : a.kind == FilterAction::Tick ? QStringLiteral("--tick")
                                                                  : QStringLiteral("--untick");
            // A value left on a tick or untick is dropped here, because parseFilters refuses a row
            // that has one.
            records << QStringList{m.map, option, a.name, a.kind == FilterAction::Set ? a.value : QString()};
        }
    }
    return csv::text(records);
}

namespace {

// A file of the pack's own, as records: false with *error when it is no CSV
// or holds nothing, not even its header.
bool readRecords(const QByteArray &text, QList<QStringList> *records, QString *error)
{
    if (!csv::read(text, records, error))
        return false;
    if (records->isEmpty()) {
        *error = QCoreApplication::translate("PackFiles", "está vazio");
        return false;
    }
    return true;
}

} // namespace

bool parseFilters(const QByteArray &text, QList<MapActions> *maps, QString *error)
{
    maps->clear();
    QList<QStringList> records;
    if (!readRecords(text, &records, error))
        return false;
    const QStringList &header = records.first();
    // Positions in the order of the names below: 0 mapa, 1 acao, 2 controle, 3 valor.
    QList<qsizetype> column;
    for (const char *name : {"mapa", "acao", "controle", "valor"}) {
        // Zero matches would leave indexOf at -1, and two would make the choice of column
        // ambiguous.
        if (header.count(QString::fromLatin1(name)) != 1) {
            *error = QCoreApplication::translate("PackFiles", "o cabeçalho não tem a coluna %1 uma vez").arg(QString::fromLatin1(name));
            return false;
        }
        column << header.indexOf(QString::fromLatin1(name));
    }
    // A header alone skips this loop and succeeds with no maps.
    for (qsizetype i = 1; i < records.size(); ++i) {
        const QStringList &r = records[i];
        // Records count from 1 with the header as the first, so index 1 is reported as "linha 2".
        const QString where = QCoreApplication::translate("PackFiles", "linha %1").arg(i + 1);
        // Equal width is what makes every r[column[...]] below a valid index.
        if (r.size() != header.size()) {
            *error = QCoreApplication::translate("PackFiles", "%1 tem %2 campos, o cabeçalho %3").arg(where).arg(r.size()).arg(header.size());
            return false;
        }
        FilterAction a;
        const QString &option = r[column[1]];
        a.name = r[column[2]];
        if (option == QLatin1String("--set")) {
            a.kind = FilterAction::Set;
            a.value = r[column[3]];
        } else if (option == QLatin1String("--tick") || option == QLatin1String("--untick")) {
            a.kind = option == QLatin1String("--tick") ? FilterAction::Tick : FilterAction::Untick;
            if (!r[column[3]].isEmpty()) {
                *error = QCoreApplication::translate("PackFiles", "%1: %2 não leva valor").arg(where, option);
                return false;
            }
        } else {
            *error = QCoreApplication::translate("PackFiles", "%1: ação desconhecida: %2").arg(where, option);
            return false;
        }
        if (a.name.isEmpty() || r[column[0]].isEmpty()) {
            *error = QCoreApplication::translate("PackFiles", "%1: sem o mapa ou sem o nome de um controle").arg(where);
            return false;
        }
        // A new entry starts only when the map differs from the previous row's. Rows A, A, B give
        // two entries; rows A, B, A fail at the third, since A is found among the earlier entries.
        // This keeps each map's actions in one list, in file order.
        if (maps->isEmpty() || maps->last().map != r[column[0]]) {
            for (const MapActions &m : *maps) {
                if (m.map == r[column[0]]) {
                    *error = QCoreApplication::translate("PackFiles", "%1: as ações do mapa %2 não estão juntas").arg(where, m.map);
                    return false;
                }
            }
            maps->append(MapActions{r[column[0]], {}});
        }
        maps->last().actions << a;
    }
    return true;
}

bool parseSummary(const QByteArray &text, Summary *summary, QString *error)
{
    *summary = Summary{};
    QList<QStringList> records;
    if (!readRecords(text, &records, error))
        return false;
    const QStringList &header = records.first();
    const QStringList wanted{QStringLiteral("mapa"), QStringLiteral("resultado"), QStringLiteral("empresa"),
                             QStringLiteral("inicio"), QStringLiteral("fim")};
    QList<int> column;
    for (const QString &name : wanted) {
        if (header.count(name) != 1) {
            *error = QCoreApplication::translate("PackFiles", "o cabeçalho não tem a coluna %1 uma vez").arg(name);
            return false;
        }
        column << header.indexOf(name);
    }
    // Optional, unlike the columns above: -1 here leaves each map's file list empty.
    const qsizetype filesColumn = header.indexOf(QStringLiteral("arquivos"));

    // A summary must name at least one map, so a header alone is an error here, though
    // parseFilters accepts it.
    if (records.size() < 2) {
        *error = QCoreApplication::translate("PackFiles", "não nomeia nenhum mapa");
        return false;
    }
    for (int i = 1; i < records.size(); ++i) {
        const QStringList &r = records[i];
        const QString where = QCoreApplication::translate("PackFiles", "linha %1").arg(i + 1);
        if (r.size() != header.size()) {
            *error = QCoreApplication::translate("PackFiles", "%1 tem %2 campos, o cabeçalho %3").arg(where).arg(r.size()).arg(header.size());
            return false;
        }
        // A date that does not exist, such as 31/02/2024, gives an invalid QDate, which the test
        // below refuses. A period of a single day passes.
        const QDate from = QDate::fromString(r[column[3]], QStringLiteral("dd/MM/yyyy"));
        const QDate to = QDate::fromString(r[column[4]], QStringLiteral("dd/MM/yyyy"));
        const QString &company = r[column[2]];
        bool number = false;
        // Only the success flag matters. The company stays as text, so leading zeros survive and
        // "007" and "7" count as different companies further down.
        company.toDouble(&number);
        if (!from.isValid() || !to.isValid() || from > to || !number) {
            *error = QCoreApplication::translate("PackFiles", "%1 não nomeia uma empresa e um período").arg(where);
            return false;
        }
        // The first data row sets the company and period that every later row must repeat.
        if (i == 1) {
            summary->company = company;
            summary->from = from;
            summary->to = to;
        } else if (company != summary->company || from != summary->from || to != summary->to) {
            *error = QCoreApplication::translate("PackFiles", "%1 nomeia outra empresa ou outro período que a linha 2").arg(where);
            return false;
        }
        for (const SummaryMap &m : summary->maps) {
            if (m.map == r[column[0]]) {
                *error = QCoreApplication::translate("PackFiles", "%1 nomeia o mapa %2 uma segunda vez").arg(where, m.map);
                return false;
            }
        }
        // The outcome word is kept as filed, without checking it; outcomeNamed is what turns an
        // unfamiliar one into Unknown.
        SummaryMap entry{r[column[0]], r[column[1]], {}};
        if (filesColumn >= 0)
            entry.files = r[filesColumn].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        summary->maps << entry;
    }
    return true;
}

namespace {

// Every outcome but Unknown needs a row in the table below: one without it would be written as an
// empty word and could not be read back.
struct OutcomeWords {
    Outcome outcome;
    const char *word;    // written now
    const char *earlier; // written by packs of the earlier version
};
// The words are the summary's own (Portuguese in every language); the
// user reads them translated on standard error.
constexpr OutcomeWords kOutcomes[] = {
    {Outcome::Printed, QT_TRANSLATE_NOOP("PackRun", "impresso"), "printed"},
    {Outcome::NoRows, QT_TRANSLATE_NOOP("PackRun", "sem movimento"), "no rows"},
    {Outcome::Refused, QT_TRANSLATE_NOOP("PackRun", "recusado"), "refused"},
    {Outcome::Failed, QT_TRANSLATE_NOOP("PackRun", "falhou"), "failed"},
};

} // namespace

// Returns the table's word untranslated, so the filed text does not depend on the user's language.
// Unknown has no row and gives a null string.
QString outcomeWord(Outcome outcome)
{
    for (const OutcomeWords &o : kOutcomes)
        if (o.outcome == outcome)
            return QString::fromUtf8(o.word);
    return {};
}

// Matches exactly, case included, against both spellings: "sem movimento" and "no rows" both give
// NoRows, while "Impresso" or an empty field gives Unknown.
Outcome outcomeNamed(const QString &word)
{
    for (const OutcomeWords &o : kOutcomes)
        if (word == QLatin1String(o.word) || word == QLatin1String(o.earlier))
            return o.outcome;
    return Outcome::Unknown;
}

} // namespace kovra::host::packfiles
