#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The pack's own files as read back months later: SHA256SUMS, resumo.csv
// and the maps' CSVs. They come from a folder anyone could have edited, so
// every reader here is a pure function over bytes that refuses what it does
// not understand instead of guessing.
namespace kovra::host::packfiles {

inline constexpr char kSumsName[] = "SHA256SUMS";

// One line of SHA256SUMS: the file's SHA-256 (64 lower-case hex digits) and
// its name in the pack's folder.
struct Sum {
    QByteArray digest;
    QString name;
};

// A name the pack itself could have written: one plain, visible component
// of the folder (no separator, no "." or "..", no control character, not
// hidden, not SHA256SUMS itself). Anything else would let the sums file
// point outside the folder it describes.
bool plainName(const QString &name);

// The lines `sha256sum -c` reads: "<digest>  <name>", sorted by name.
QByteArray sumsText(QList<Sum> sums);

// Reads SHA256SUMS: every line "<digest>  <name>" or "<digest> *<name>"
// (the binary-mode mark), a name given once. False with *error (naming the
// line) on anything else, including an empty file.
bool parseSums(const QByteArray &text, QList<Sum> *sums, QString *error);

// What resumo.csv says: the company and period of the pack (the same on
// every line) and each map's outcome, found by the columns' names, so that
// columns a later version adds anywhere are read past.
// A --set, --tick or --untick a map was made with: the verify makes it
// again with the same ones.
struct FilterAction {
    enum Kind { Set, Tick, Untick };
    Kind kind = Set;
    QString name;
    QString value; // Set only
};

// The pack's record of them, filtros.csv: one line per action of each map,
// in the order applied, with the columns mapa, acao (--set, --tick,
// --untick), controle and valor. A pack without actions writes the header
// alone; a pack of an earlier version has no such file.
inline constexpr char kFiltersName[] = "filtros.csv";
struct MapActions {
    QString map;
    QList<FilterAction> actions;
};
QByteArray filtersText(const QList<MapActions> &maps);
// False with *error (naming the line) on anything but what filtersText
// writes; columns are found by their names.
bool parseFilters(const QByteArray &text, QList<MapActions> *maps, QString *error);

struct SummaryMap {
    QString map;
    QString outcome; // as filed: outcomeWord's, or an earlier version's
    QStringList files; // the `arquivos` column: the files it wrote
};
struct Summary {
    QString company;
    QDate from;
    QDate to;
    QList<SummaryMap> maps;
};
bool parseSummary(const QByteArray &text, Summary *summary, QString *error);

// A map's outcome in the summary's `resultado` column. The words are
// Portuguese, as the column names are; packs filed before were written with
// English words (printed, no rows, refused, failed), and a pack filed then
// must stay verifiable, so both are read.
enum class Outcome { Printed, NoRows, Refused, Failed, Unknown };
QString outcomeWord(Outcome outcome);
Outcome outcomeNamed(const QString &word);

// The rows of a map as filed against the rows it has now, after the header.
// Equal rows are matched whole, wherever they stand (a row that only moved
// is unchanged); of the rows left unmatched, a filed row and a new row at
// the same rank among the unmatched ones are one altered row, and the rest
// are removed (filed only) or added (new only). A different header is a
// change of its own. (PackCompare.cpp: the same comparison, streamed.)
struct RowChange {
    enum Kind { Added, Removed, Altered };
    Kind kind;
    QString before; // the filed row (Removed, Altered)
    QString after;  // the new row (Added, Altered)
};
struct RowComparison {
    bool headerChanged = false;
    int added = 0;
    int removed = 0;
    int altered = 0;
    qint64 filedRows = 0;   // the rows filed, after the header
    QList<RowChange> first; // the first few changes, in the files' order
    bool unchanged() const { return !headerChanged && added == 0 && removed == 0 && altered == 0; }
};
RowComparison compareRows(const QList<QStringList> &filed, const QList<QStringList> &now, int examples = 5);

} // namespace kovra::host::packfiles
