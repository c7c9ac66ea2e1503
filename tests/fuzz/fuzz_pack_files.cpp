// The filing pack's own files as --verify-pack reads them back from a folder
// anyone could have edited: SHA256SUMS, resumo.csv and the maps' CSVs, and
// the comparison of a map's filed rows with its rows of now. The input is
// read as each of these files; a NUL byte, when there is one, ends the filed
// rows and starts the rows of now. It is also cut into fields (at 0x1f) and
// records (at 0x1e) that the CSV writer writes and the reader reads back.

#include "FuzzSupport.h"

#include "Csv.h"
#include "PackFiles.h"

#include <QBuffer>
#include <QSet>

#include <algorithm>

using namespace kovra;
using namespace kovra::host::packfiles;

namespace {

// The records as the product writes their fields, with the line end of
// another program.
QByteArray csvText(const QList<QStringList> &records, const char *lineEnd)
{
    QByteArray text;
    for (const QStringList &record : records)
        text += csv::line(record).toUtf8() + lineEnd;
    return text;
}

QString shown(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toPercentEncoding(" ,\"*"));
}

bool lowerHex(const QByteArray &digest)
{
    return digest.size() == 64
        && std::all_of(digest.begin(), digest.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// SHA256SUMS: what is taken names plain files of the folder, each once, and
// written back as sha256sum writes it reads as the same entries.
void sums(const QByteArray &input)
{
    QList<Sum> read;
    QString error;
    if (!parseSums(input, &read, &error)) {
        fuzz::check(!error.isEmpty(), "a sums file refused without a reason", shown(input));
        return;
    }
    fuzz::check(!read.isEmpty() && read.size() == input.count('\n'), "a sums line read past or read twice", shown(input));
    QSet<QString> names;
    for (const Sum &sum : read) {
        fuzz::check(lowerHex(sum.digest), "a digest that is not 64 lower-case hex digits", shown(sum.digest));
        fuzz::check(plainName(sum.name), "a name outside the pack's folder taken", sum.name);
        fuzz::check(!names.contains(sum.name), "a name taken twice", sum.name);
        names.insert(sum.name);
    }
    const QByteArray written = sumsText(read);
    QList<Sum> again;
    fuzz::check(parseSums(written, &again, &error), "the sums written back are refused", error + QLatin1Char('\n') + shown(written));
    std::sort(read.begin(), read.end(), [](const Sum &a, const Sum &b) { return a.name < b.name; });
    fuzz::check(again.size() == read.size(), "the sums written back have other lines", shown(written));
    for (qsizetype i = 0; i < read.size(); ++i)
        fuzz::check(again[i].name == read[i].name && again[i].digest == read[i].digest,
                    "the sums written back read otherwise", read[i].name + QStringLiteral(" / ") + again[i].name);
    fuzz::check(sumsText(again) == written, "the sums text is not the same when written twice", shown(written));
}

// A CSV: every record has a field, and the records written back with any of
// the line ends read as the same records.
bool csvRecords(const QByteArray &input, QList<QStringList> *records)
{
    QString error;
    if (!csv::read(input, records, &error)) {
        fuzz::check(!error.isEmpty(), "a CSV refused without a reason", shown(input));
        return false;
    }
    for (const QStringList &record : *records)
        fuzz::check(!record.isEmpty(), "a CSV record without a field", shown(input));
    for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
        const QByteArray written = csvText(*records, lineEnd);
        QList<QStringList> again;
        fuzz::check(csv::read(written, &again, &error), "a CSV written back is refused", error + QLatin1Char('\n') + shown(written));
        fuzz::check(again == *records, "a CSV written back reads as other records", shown(input) + QLatin1Char('\n') + shown(written));
    }
    const QByteArray written = csv::text(*records);
    QList<QStringList> again;
    fuzz::check(csv::read(written, &again, &error) && again == *records, "the product's CSV of the records reads otherwise",
                shown(input) + QLatin1Char('\n') + shown(written));
    return true;
}

// Any texts, control characters and all: the writer's CSV reads back as the
// same records, from bytes and from a device, and every written record
// ends with CR LF.
void roundTrip(const QByteArray &input)
{
    QList<QStringList> records;
    for (const QByteArray &record : input.split('\x1e')) {
        QStringList fields;
        for (const QByteArray &field : record.split('\x1f'))
            fields << QString::fromUtf8(field);
        records << fields;
    }
    const QByteArray written = csv::text(records);
    fuzz::check(written.endsWith("\r\n"), "a CSV written without its last line end", shown(written));
    QList<QStringList> again;
    QString error;
    fuzz::check(csv::read(written, &again, &error), "the writer's CSV is refused", error + QLatin1Char('\n') + shown(written));
    fuzz::check(again == records, "the writer's CSV reads as other records", shown(input) + QLatin1Char('\n') + shown(written));
    QBuffer device;
    device.setData(written);
    device.open(QIODevice::ReadOnly);
    csv::Reader reader(&device);
    QStringList fields;
    qsizetype count = 0;
    while (reader.next(&fields)) {
        fuzz::check(count < records.size() && fields == records[count], "the writer's CSV reads otherwise from a device",
                    shown(written));
        ++count;
    }
    fuzz::check(!reader.failed() && count == records.size(), "the writer's CSV read from a device stops early",
                reader.error() + QLatin1Char('\n') + shown(written));
}

// resumo.csv: a taken summary names one company and period and each map
// once, and its columns are found by their names: the same file with its
// columns in the opposite order and one column more reads the same.
void summary(const QByteArray &input)
{
    Summary read;
    QString error;
    if (!parseSummary(input, &read, &error)) {
        fuzz::check(!error.isEmpty(), "a summary refused without a reason", shown(input));
        return;
    }
    bool number = false;
    read.company.toDouble(&number);
    fuzz::check(number && read.from.isValid() && read.to.isValid() && read.from <= read.to,
                "a summary taken without a company and a period", shown(input));
    fuzz::check(!read.maps.isEmpty(), "a summary taken without a map", shown(input));
    QSet<QString> maps;
    for (const SummaryMap &m : read.maps) {
        fuzz::check(!maps.contains(m.map), "a map taken twice from the summary", m.map);
        maps.insert(m.map);
    }

    QList<QStringList> records;
    fuzz::check(csv::read(input, &records, &error), "a summary taken from a CSV that is refused", error);
    for (qsizetype i = 0; i < records.size(); ++i) {
        std::reverse(records[i].begin(), records[i].end());
        records[i] << (i == 0 ? QStringLiteral("coluna futura") : QStringLiteral("x"));
    }
    Summary moved;
    fuzz::check(parseSummary(csvText(records, "\r\n"), &moved, &error), "a summary with its columns moved is refused", error);
    fuzz::check(moved.company == read.company && moved.from == read.from && moved.to == read.to
                    && moved.maps.size() == read.maps.size(),
                "a summary with its columns moved names another company, period or maps", shown(input));
    for (qsizetype i = 0; i < read.maps.size(); ++i)
        fuzz::check(moved.maps[i].map == read.maps[i].map && moved.maps[i].outcome == read.maps[i].outcome,
                    "a summary with its columns moved reads another map or outcome", read.maps[i].map);
}

qsizetype rowCount(const QList<QStringList> &records)
{
    return std::max<qsizetype>(0, records.size() - 1);
}

// The header, then the rows in the opposite order.
QList<QStringList> reversedRows(QList<QStringList> records)
{
    if (records.size() > 1)
        std::reverse(records.begin() + 1, records.end());
    return records;
}

// A change shown names a row of its side, written as CSV.
void checkShownRow(const QString &text, const QList<QStringList> &side, const char *what)
{
    QList<QStringList> records;
    QString error;
    const bool read = csv::read(text.toUtf8(), &records, &error);
    // The row of one empty field is shown as nothing at all.
    if (read && records.isEmpty())
        records << QStringList{QString()};
    fuzz::check(read && records.size() == 1 && side.size() > 1
                    && std::find(side.begin() + 1, side.end(), records.first()) != side.end(),
                what, text);
}

// The rows filed against the rows of now: the counts add up from either
// side, the order of the rows does not matter, and the changes shown are
// rows of their files.
void rows(const QList<QStringList> &filed, const QList<QStringList> &now)
{
    constexpr int examples = 5;
    const RowComparison c = compareRows(filed, now, examples);
    fuzz::check(c.added >= 0 && c.removed >= 0 && c.altered >= 0, "a negative count of changed rows");
    fuzz::check(c.added - c.removed == rowCount(now) - rowCount(filed), "the changed rows do not add up to the rows of now",
                QStringLiteral("%1 %2 %3").arg(c.added).arg(c.removed).arg(c.altered));
    fuzz::check(c.removed + c.altered <= rowCount(filed) && c.added + c.altered <= rowCount(now),
                "more changed rows than there are");
    fuzz::check(c.unchanged() == (c.added + c.removed + c.altered == 0 && !c.headerChanged), "unchanged with changes");
    fuzz::check(c.first.size() == std::min(examples, c.added + c.removed + c.altered), "not the first changes shown");
    for (const RowChange &change : c.first) {
        if (change.kind != RowChange::Added)
            checkShownRow(change.before, filed, "a change shows a filed row the file does not have");
        if (change.kind != RowChange::Removed)
            checkShownRow(change.after, now, "a change shows a row of now the map does not have");
    }

    const RowComparison back = compareRows(now, filed, examples);
    fuzz::check(back.added == c.removed && back.removed == c.added && back.altered == c.altered
                    && back.headerChanged == c.headerChanged,
                "the comparison the other way round does not mirror it");
    const RowComparison moved = compareRows(filed, reversedRows(now), examples);
    fuzz::check(moved.added == c.added && moved.removed == c.removed && moved.altered == c.altered
                    && moved.headerChanged == c.headerChanged,
                "rows that only moved count as changed");
    fuzz::check(compareRows(filed, reversedRows(filed), examples).unchanged(), "a file against itself is changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    sums(input);
    summary(input);
    roundTrip(input);
    const qsizetype nul = input.indexOf('\0');
    QList<QStringList> filed;
    QList<QStringList> now;
    if (!csvRecords(input.left(nul < 0 ? input.size() : nul), &filed))
        return 0;
    if (nul >= 0 && !csvRecords(input.mid(nul + 1), &now))
        return 0;
    rows(filed, nul >= 0 ? now : reversedRows(filed));
    return 0;
}
