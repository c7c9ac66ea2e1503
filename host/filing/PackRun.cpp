/*
 * Makes a whole pack in a staging folder and swaps it into the target once its parts have
 * succeeded. The parts run in a fixed order over one shared context, each reading what earlier
 * ones left there, with a watchdog and a clock around each. A failed map lets the other maps run
 * but stops the pack before its next step; a failure in any other part stops it at once. The last
 * part leaves a database transaction open, which is handed to the swap so that register and folder
 * go in together. Messages go to standard error, and the summary's path to standard output on
 * success.
 */
#include "PackRun.h"

#include "FilingDatabase.h"
#include "OutputFiles.h"
#include "PackFolder.h"
#include "PackParts.h"
#include "PackRegister.h"
#include "RunTimes.h"
#include "Watchdog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>

#include <cstdio>

namespace kovra::host {

namespace {

void toStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Nanoseconds as seconds with three decimals: 1234567890 gives "1.235".
QString seconds(qint64 ns)
{
    return QString::number(ns / 1e9, 'f', 3);
}

// One part's split, as the benchmarks read it: the run timer's phases since
// the part began, and its whole time.
void printTimings(const QString &stem, const QElapsedTimer &clock)
{
    auto phase = [](data::RunPhase p) { return seconds(data::runTime(p)); };
    toStderr(QStringLiteral("%1 timings: statement %2 s, pages %3 s, pdf %4 s, total %5 s")
                 .arg(stem, phase(data::RunPhase::Statement), phase(data::RunPhase::Pages), phase(data::RunPhase::Output),
                      seconds(clock.nsecsElapsed())));
}

} // namespace

// Built on the first call and kept. Each map part holds the address of its BatchMap, so the
// entries of batchMaps() must outlive this list.
const QList<PackPart> &packParts()
{
    static const QList<PackPart> parts = [] {
        QList<PackPart> list;
        for (const BatchMap &map : batchMaps())
            list << mapPart(map);
        // The order carries data: the registers are written before the sums, and the register part
        // comes last because it digests those sums and opens the transaction that the swap waits
        // on.
        list << checkPart() << filtersPart() << summaryPart() << coverPart() << registersPart() << sumsPart() << registerPart();
        return list;
    }();
    return parts;
}

// Names from all parts in running order, including files that a given run may not write.
QStringList packFileNames()
{
    QStringList names;
    for (const PackPart &part : packParts())
        names << part.files;
    return names;
}

// Options, screen opener, answers and database are held by reference and must outlive the context;
// the staging directory and target are copies.
PackContext::PackContext(const PackOptions &packOptions, const std::function<QWidget *()> &screens,
                         WindowAnswerer &windowAnswers, FilingDatabase &filing, const QDir &stagingDir, const QString &folder)
    : options(packOptions)
    , openScreen(screens)
    , answers(windowAnswers)
    , database(filing)
    , staging(stagingDir)
    , target(folder)
{
}

// Defined here because the header only forward-declares PackRegistration, and the unique_ptr needs
// the complete type to delete it.
PackContext::~PackContext() = default;

PartOutcome cannotWrite(const PackContext &pack, const QString &name, const QString &why)
{
    return {false, {}, QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(pack.shown(name), why)};
}

// Takes a bare file name: the bytes go to the staging folder, while a failure is told with the
// target's path.
PartOutcome writePackFile(const PackContext &pack, const QString &name, const QByteArray &bytes)
{
    if (QString error; !OutputFiles::writeChecked(pack.path(name), bytes, &error))
        return cannotWrite(pack, name, error);
    return {};
}

PartOutcome failedWriting(const PackContext &pack, const QString &name, QString error)
{
    // The message names the pack's folder, not the one it is made in.
    if (!error.contains(pack.path(name)))
        return cannotWrite(pack, name, error);
    // Every occurrence of the staging path is replaced, so the message shows a path the user
    // knows.
    return {false, {}, error.replace(pack.path(name), pack.shown(name))};
}

int runPack(const PackOptions &options, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers)
{
    const QString target = QDir::cleanPath(options.dir);
    // Checked before anything is created, so a refused folder costs no staging and no database
    // work.
    if (const QString refusal = packFolderRefusal(target); !refusal.isEmpty()) {
        toStderr(refusal);
        return BatchRefused;
    }
    PackStaging staging;
    if (QString error; !staging.create(target, &error)) {
        toStderr(error);
        return BatchFailed;
    }
    FilingDatabase database(options.hostHandle);
    // Declared after staging and database, hence destroyed before them: a registration still open
    // rolls back while both still exist.
    PackContext pack(options, openScreen, answers, database, staging.dir(), target);
    Watchdog watchdog(options.watchdogMinutes);
    data::setRunTimesEnabled(options.timings);
    // The module's stock map takes its sources' rows from this pack's maps.
    qApp->setProperty("kovraReuseSourceRows", true);
    // Resets the application-wide property on every way out, so screens run after this pack do not
    // reuse its rows.
    const auto reuseOff = qScopeGuard([] { qApp->setProperty("kovraReuseSourceRows", false); });
    bool failed = false;
    qint64 afterCheckNs = 0;
    for (const PackPart &part : packParts()) {
        // With maps A, B and C, a failure in A still runs B and C; the first part without a map
        // then ends the loop.
        if (failed && !part.map)
            break;
        QElapsedTimer clock;
        clock.start();
        watchdog.start(part.name);
        // Run times are shared by all parts, so they are cleared here for the timing lines to
        // cover one part alone.
        data::resetRunTimes();
        const PartOutcome outcome = part.write(pack);
        watchdog.stop();
        if (!outcome.said.isEmpty())
            toStderr(outcome.said + QStringLiteral(" (") + QString::number(clock.elapsed() / 1000.0, 'f', 1) + QStringLiteral(" s)"));
        if (!outcome.error.isEmpty())
            toStderr(outcome.error);
        failed = failed || !outcome.ok;
        // Leaves before the timing lines when a part other than a map fails; a failed map goes on
        // to print its own.
        if (failed && !part.map)
            break;
        if (part.timing == PartTiming::AfterCheck)
            afterCheckNs += clock.nsecsElapsed();
        if (options.timings && part.timing == PartTiming::Split)
            printTimings(part.name, clock);
        if (options.timings && part.timing == PartTiming::Own)
            toStderr(QStringLiteral("%1 timings: statement %2 s, total %3 s")
                         .arg(part.name, seconds(data::runTime(data::RunPhase::Statement)), seconds(clock.nsecsElapsed())));
        // Between the check and the sums: the summary and the pack's other
        // files made from it.
        if (options.timings && part.timing == PartTiming::Sums)
            toStderr(QStringLiteral("pack files timings: after the check %1 s, sums %2 s")
                         .arg(seconds(afterCheckNs), seconds(clock.nsecsElapsed())));
    }
    if (failed) {
        toStderr(QCoreApplication::translate("PackRun", "o pacote não foi posto no lugar: %1 ficou como estava").arg(target));
        return BatchFailed;
    }
    // The swap may wait for verifies reading the folder: not for ever.
    int status = BatchFailed;
    QString error;
    watchdog.start(target);
    // Reached only when no part failed, so the register part has run and registration is set.
    // status starts as BatchFailed, and putInPlace may change it.
    const bool inPlace = staging.putInPlace(!pack.comparable, *pack.registration, &error, &status);
    watchdog.stop();
    if (!inPlace) {
        // Ends the transaction explicitly when the swap fails; it does nothing if the transaction
        // has already ended.
        pack.registration->rollback();
        toStderr(error);
        return status;
    }
    std::fprintf(stdout, "%s\n", QFile::encodeName(QDir(target).filePath(QString::fromLatin1(kPackSummary))).constData());
    // A screen's refusal does not keep the pack out of its place, but the caller still learns of
    // it from the status.
    return pack.refused ? BatchRefused : BatchPrinted;
}

} // namespace kovra::host
