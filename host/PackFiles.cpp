/*
 * Reads and writes the text files that describe a pack, and compares filed rows with new ones. The
 * checksum list and the summary are parsed strictly: the first bad line ends the parse with false
 * and a message giving its number, and what was read up to then stays in the output, so callers
 * may use it only after true. Outcome words go through one table in both directions. The row
 * comparison works on whole CSV lines and ignores their order.
 */
#include "PackFiles.h"

#include "Csv.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

namespace kovra::host::packfiles {

namespace {

// Lower-case digits only; a digest in capitals is refused, so equal digests are also equal as
// bytes.
bool hexDigest(const QByteArray &digest)
{
    if (digest.size() != 64)
        return false;
    return std::all_of(digest.begin(), digest.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

// Keeps a listed name inside the pack's folder: no separators, and no leading dot, which also
// rules out "..". The checksum file may not list itself. Control characters are refused because a
// line break would split the entry in two.
bool plainName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name == QLatin1String(kSumsName) || name.size() > 255)
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

// Takes the list by value to sort its own copy, so the same files give the same bytes whatever
// order they were collected in. An empty list gives empty text, which parseSums refuses.
QByteArray sumsText(QList<Sum> sums)
{
    std::sort(sums.begin(), sums.end(), [](const Sum &a, const Sum &b) { return a.name < b.name; });
    QByteArray text;
    for (const Sum &sum : sums)
        text += sum.digest + "  " + sum.name.toUtf8() + '\n';
    return text;
}

bool parseSums(const QByteArray &text, QList<Sum> *sums, QString *error)
{
    sums->clear();
    // Each line must end in a newline, so a file cut off inside its last line is noticed even if
    // the remainder still looks like an entry.
    if (text.isEmpty() || !text.endsWith('\n')) {
        *error = text.isEmpty() ? QCoreApplication::translate("PackFiles", "está vazio") : QCoreApplication::translate("PackFiles", "a última linha está cortada");
        return false;
    }
    // The final newline is dropped first, or split would yield an empty last line and the form
    // check would refuse it.
    const QList<QByteArray> lines = text.left(text.size() - 1).split('\n');
    QHash<QString, int> seen;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const QString where = QCoreApplication::translate("PackFiles", "linha %1").arg(i + 1);
        // "<64 hex><space><space or *><name>"
        if (line.size() < 67 || line[64] != ' ' || (line[65] != ' ' && line[65] != '*') || !hexDigest(line.left(64))) {
            *error = QCoreApplication::translate("PackFiles", "%1 não é \"<sha256>  <arquivo>\"").arg(where);
            return false;
        }
        const QByteArray bytes = line.mid(66);
        const QString name = QString::fromUtf8(bytes);
        // Invalid UTF-8 turns into replacement characters, so converting back gives other bytes.
        // Without this test the name looked up would differ from the one listed. A file with CRLF
        // line ends fails here too, as the carriage return is part of the name.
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

bool parseSummary(const QByteArray &text, Summary *summary, QString *error)
{
    *summary = Summary{};
    QList<QStringList> records;
    if (!csv::read(text, &records, error))
        return false;
    if (records.isEmpty()) {
        *error = QCoreApplication::translate("PackFiles", "está vazio");
        return false;
    }
    const QStringList &header = records.first();
    const QStringList wanted{QStringLiteral("mapa"), QStringLiteral("resultado"), QStringLiteral("empresa"),
                             QStringLiteral("inicio"), QStringLiteral("fim")};
    // Positions are looked up by name, in the order of wanted: column[2] is empresa, column[3]
    // inicio, column[4] fim. The file may order its columns freely and carry others.
    QList<int> column;
    for (const QString &name : wanted) {
        // A missing column would give index -1, and a repeated one would leave open which of the
        // two counts.
        if (header.count(name) != 1) {
            *error = QCoreApplication::translate("PackFiles", "o cabeçalho não tem a coluna %1 uma vez").arg(name);
            return false;
        }
        column << header.indexOf(name);
    }
    if (records.size() < 2) {
        *error = QCoreApplication::translate("PackFiles", "não nomeia nenhum mapa");
        return false;
    }
    for (int i = 1; i < records.size(); ++i) {
        const QStringList &r = records[i];
        const QString where = QCoreApplication::translate("PackFiles", "linha %1").arg(i + 1);
        // Must come before the fields are read: the column positions are known to fit the header's
        // width only.
        if (r.size() != header.size()) {
            *error = QCoreApplication::translate("PackFiles", "%1 tem %2 campos, o cabeçalho %3").arg(where).arg(r.size()).arg(header.size());
            return false;
        }
        const QDate from = QDate::fromString(r[column[3]], QStringLiteral("dd/MM/yyyy"));
        const QDate to = QDate::fromString(r[column[4]], QStringLiteral("dd/MM/yyyy"));
        const QString &company = r[column[2]];
        bool number = false;
        company.toDouble(&number);
        // A period of one day passes, since from may equal to. The company only has to parse as a
        // number; its text is what gets stored.
        if (!from.isValid() || !to.isValid() || from > to || !number) {
            *error = QCoreApplication::translate("PackFiles", "%1 não nomeia uma empresa e um período").arg(where);
            return false;
        }
        // The first data row sets company and period for the whole summary. Later rows must repeat
        // them, and the company is compared as text, so "1" and "01" count as different.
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
        summary->maps << SummaryMap{r[column[0]], r[column[1]]};
    }
    return true;
}

namespace {

// One row per outcome, searched by outcome when writing and by either word when reading, so
// summaries with the earlier words can still be read.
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

// Returns the untranslated word, since it goes into a file that outcomeNamed must recognise in any
// user language. An outcome outside the table, such as Unknown, gives an empty string.
QString outcomeWord(Outcome outcome)
{
    for (const OutcomeWords &o : kOutcomes)
        if (o.outcome == outcome)
            return QString::fromUtf8(o.word);
    return {};
}

Outcome outcomeNamed(const QString &word)
{
    for (const OutcomeWords &o : kOutcomes)
        if (word == QLatin1String(o.word) || word == QLatin1String(o.earlier))
            return o.outcome;
    return Outcome::Unknown;
}

// Compares the rows as multisets, so moved rows are no change but a different number of copies is.
// Filed A, B, C against new A, C, D, E leaves B on one side and D, E on the other: one altered,
// none removed, one added. The first record of each list is its header and is compared separately.
RowComparison compareRows(const QList<QStringList> &filed, const QList<QStringList> &now, int examples)
{
    RowComparison result;
    const QStringList filedHeader = filed.value(0);
    const QStringList nowHeader = now.value(0);
    result.headerChanged = !filed.isEmpty() && !now.isEmpty() && filedHeader != nowHeader;
    // How many of each row the other side still has to match.
    QHash<QString, int> available;
    for (qsizetype i = 1; i < now.size(); ++i)
        ++available[csv::line(now[i])];
    QStringList filedOnly;
    for (qsizetype i = 1; i < filed.size(); ++i) {
        const QString text = csv::line(filed[i]);
        auto it = available.find(text);
        // Each filed row uses up one copy: filed twice but present once now, a row is matched once
        // and left over once.
        if (it != available.end() && it.value() > 0)
            --it.value();
        else
            filedOnly << text;
    }
    QStringList nowOnly;
    for (qsizetype i = 1; i < now.size(); ++i) {
        const QString text = csv::line(now[i]);
        auto it = available.find(text);
        // Rows matched above are the first occurrences; the count left
        // over is the number of copies only the new rows have.
        if (it != available.end() && it.value() > 0) {
            nowOnly << text;
            --it.value();
        }
    }
    // Leftovers are paired by position, not by a key, so "altered" means one row gone and one new,
    // not proof that they describe the same entry.
    const qsizetype paired = std::min(filedOnly.size(), nowOnly.size());
    result.altered = int(paired);
    result.removed = int(filedOnly.size() - paired);
    result.added = int(nowOnly.size() - paired);
    // Altered pairs come first, then the surplus of the longer side, so removed and added rows
    // never both appear. The counts above stay complete even when examples cuts this list short.
    for (qsizetype i = 0; i < std::max(filedOnly.size(), nowOnly.size()) && result.first.size() < examples; ++i) {
        if (i < paired)
            result.first << RowChange{RowChange::Altered, filedOnly[i], nowOnly[i]};
        else if (i < filedOnly.size())
            result.first << RowChange{RowChange::Removed, filedOnly[i], {}};
        else
            result.first << RowChange{RowChange::Added, {}, nowOnly[i]};
    }
    return result;
}

} // namespace kovra::host::packfiles
