// Peak memory of --verify-pack's comparison of a large map CSV with the map
// run again: two synthetic CSVs of the slaughter map's shape (default 1 GB
// each, a few rows changed), compared as the verify compares them. Prints
// the time, the rows and the peak resident memory (getrusage), and exits 1
// when the peak passes the bound (default 200 MB).
//   verify_compare_bench [--megabytes N] [--limit-mb M] [--folder DIR]
#include "PackCompare.h"
#include "SafeFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Writes a CSV of about `bytes`; every 100000th row differs when `changed`.
bool writeCsv(const QString &path, qint64 bytes, bool changed, qint64 *rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The header goes into the first chunk but is not counted in `rows`. The city field is quoted
    // because it holds a comma, so a reader that split on bare commas would see one column too
    // many.
    QByteArray chunk = "DATA,SEQUENCIA,CIDADE,SEXO,QUANTIDADE,PESO_TOTAL,QT_MORTO,NUMERO_GTA,SERIE,QUANTIDADE_LOTE,"
                       "PESO_TOTAL_LOTE,QT_MORTO_LOTE,LOTE_REPETIDO\r\n";
    qint64 written = 0;
    *rows = 0;
    // `written` grows only when a chunk is flushed, so the file ends up to about 1 MiB past
    // `bytes`, on a whole row. With `bytes` at 0 the loop is skipped and only the header is
    // written.
    for (qint64 i = 0; written < bytes; ++i) {
        const qint64 n = i;
        // Row 0 counts as a multiple too. An edited row's weight goes from 0.000 to 1.000, the
        // same length, so both files get equal sizes and row counts.
        const bool edit = changed && n % 100000 == 0;
        chunk += "2026-03-" + QByteArray::number(1 + n % 28).rightJustified(2, '0') + ',' + QByteArray::number(n) + ','
                 + "\"CIDADE " + QByteArray::number(n % 5000) + ", MG\"," + (n % 2 ? "M" : "F") + ','
                 + QByteArray::number(n % 40) + ',' + QByteArray::number(double(n % 100000) / 7 + (edit ? 1 : 0), 'f', 3)
                 + ",0,GTA" + QByteArray::number(n) + ",A," + QByteArray::number(n % 40) + ",0.000,0,\r\n";
        ++*rows;
        // Flushing at 1 MiB keeps the generator small; a whole file held here would raise the
        // process's peak, which is what gets measured.
        if (chunk.size() > (1 << 20)) {
            if (file.write(chunk) != chunk.size())
                return false;
            written += chunk.size();
            chunk.clear();
        }
    }
    // The flush brings out a late write error, such as a full disk, while it can still be
    // returned.
    return file.write(chunk) == chunk.size() && file.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 megabytes = 1024;
    qint64 limit = 200;
    QString folder;
    const QStringList args = app.arguments();
    // Arguments are read in pairs: an unknown option is skipped with its value, and a last option
    // without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--megabytes"))
            megabytes = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--limit-mb"))
            limit = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--folder"))
            folder = args[i + 1];
    }
    // The directory and both CSVs are deleted on every return from main, after the files declared
    // below it are closed.
    QTemporaryDir scratch(folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/verify-bench-XXXXXX")
                                           : folder + QStringLiteral("/verify-bench-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 2;
    }
    qint64 filedRows = 0;
    qint64 nowRows = 0;
    const QString filedPath = scratch.filePath(QStringLiteral("filed.csv"));
    const QString nowPath = scratch.filePath(QStringLiteral("now.csv"));
    if (!writeCsv(filedPath, megabytes << 20, false, &filedRows) || !writeCsv(nowPath, megabytes << 20, true, &nowRows)) {
        std::fprintf(stderr, "cannot write the CSVs\n");
        return 2;
    }
    QString error;
    const kovra::platform::files::Folder held = kovra::platform::files::Folder::open(scratch.path(), &error);
    QFile filed(filedPath);
    QFile now(nowPath);
    if (!held.isOpen() || !filed.open(QIODevice::ReadOnly) || !now.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open the CSVs\n");
        return 2;
    }
    // `ru_maxrss` is a high-water mark, so this reading already covers writing the CSVs and the
    // later one cannot be lower.
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer clock;
    clock.start();
    kovra::host::packfiles::RowComparison result;
    if (!kovra::host::packfiles::compareCsv(&filed, &now, held.fd(), &result, &error)) {
        std::fprintf(stderr, "comparison failed: %s\n", qPrintable(error));
        return 2;
    }
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    // Linux gives `ru_maxrss` in kilobytes: 204800 becomes 200.0 MB.
    const double peak = after.ru_maxrss / 1024.0;
    std::printf("%lld MB per side, %lld filed rows, %lld now: added %d, removed %d, altered %d in %.1f s; "
                "peak memory %.1f MB (%.1f MB before the comparison), bound %lld MB\n",
                megabytes, static_cast<long long>(filedRows), static_cast<long long>(nowRows), result.added, result.removed,
                result.altered, clock.elapsed() / 1000.0, peak, before.ru_maxrss / 1024.0, limit);
    // A peak exactly at the bound passes. The row counts are only printed and do not affect the
    // status; 2 is kept for runs that could not measure.
    return peak <= limit ? 0 : 1;
}
