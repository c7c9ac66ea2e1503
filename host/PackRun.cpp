#include "PackRun.h"
#include "SystemErrors.h"

#include "Csv.h"
#include "Messages.h"
#include "OutputFiles.h"
#include "LeftOutCheck.h"
#include "PackCover.h"
#include "PackFiles.h"
#include "PackVerify.h"
#include "RunTimes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace kovra::host {

namespace {

void toStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

packfiles::Outcome outcomeOf(BatchStatus status)
{
    switch (status) {
    case BatchPrinted:
        return packfiles::Outcome::Printed;
    case BatchNoRows:
        return packfiles::Outcome::NoRows;
    case BatchRefused:
        return packfiles::Outcome::Refused;
    case BatchFailed:
        break;
    }
    return packfiles::Outcome::Failed;
}

} // namespace

int mapNumber(const BatchMap &map)
{
    static const char *const reports[] = {"ppRelAbate",   "ppRelRecEst",   "ppRelRecImp",  "ppRelVendEst",
                                          "ppRelVendInt", "ppRelMapaProd", "ppRelMapaEst", "ppVerificaProd"};
    for (int i = 0; i < 8; ++i)
        if (map.report == QLatin1String(reports[i]))
            return i + 1;
    return 0;
}

QString packStem(const BatchMap &map)
{
    return QStringLiteral("%1-%2").arg(mapNumber(map), 2, 10, QLatin1Char('0')).arg(map.name);
}

QStringList packFileNames()
{
    QStringList names;
    for (const BatchMap &map : batchMaps())
        names << packStem(map) + QStringLiteral(".pdf") << packStem(map) + QStringLiteral(".csv");
    const QString check = QString::fromLatin1(kPackCheckStem);
    names << check + QStringLiteral(".pdf") << check + QStringLiteral(".csv");
    names << QString::fromLatin1(kPackCoverStem) + QStringLiteral(".pdf");
    names << QString::fromLatin1(kPackSummary) << QString::fromLatin1(packfiles::kSumsName);
    return names;
}

namespace {

// Read by the alarm handler only.
char watchdogMessage[512];

extern "C" void onWatchdog(int signal)
{
    if (OutputFiles::deferred(signal))
        return;
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, watchdogMessage, std::strlen(watchdogMessage));
    OutputFiles::removeOnExit();
    ::_exit(1);
}

} // namespace

// A real-time alarm, not a Qt timer: a run stuck inside a database call
// never returns to the event loop that would fire one.
Watchdog::Watchdog(double minutes)
    : minutes_(minutes)
{
    struct sigaction action {};
    action.sa_handler = onWatchdog;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
}

Watchdog::~Watchdog()
{
    stop();
}

void Watchdog::start(const QString &what)
{
    const QString message =
        QCoreApplication::translate("PackRun", "%1: não terminou em %2 minutos; interrompido").arg(what).arg(minutes_);
    const QByteArray text = (message + QLatin1Char('\n')).toLocal8Bit();
    const std::size_t size = std::min<std::size_t>(text.size(), sizeof watchdogMessage - 1);
    std::memcpy(watchdogMessage, text.constData(), size);
    watchdogMessage[size] = '\0';
    // The settings keep the limit between a second and a day.
    const auto micros = static_cast<long long>(std::clamp(minutes_, 1.0 / 60, 24.0 * 60) * 60e6);
    itimerval limit {};
    limit.it_value.tv_sec = static_cast<time_t>(micros / 1000000);
    limit.it_value.tv_usec = static_cast<suseconds_t>(micros % 1000000);
    setitimer(ITIMER_REAL, &limit, nullptr);
}

void Watchdog::stop()
{
    itimerval off {};
    setitimer(ITIMER_REAL, &off, nullptr);
}

namespace {

// One part's split, as the benchmarks read it: the run timer's phases since
// the part began, and its whole time.
void printTimings(const QString &stem, const QElapsedTimer &clock)
{
    auto seconds = [](data::RunPhase phase) { return QString::number(data::runTime(phase) / 1e9, 'f', 3); };
    toStderr(QStringLiteral("%1 timings: statement %2 s, pages %3 s, pdf %4 s, total %5 s")
                 .arg(stem, seconds(data::RunPhase::Statement), seconds(data::RunPhase::Pages),
                      seconds(data::RunPhase::Output), QString::number(clock.nsecsElapsed() / 1e9, 'f', 3)));
}

// The folder the pack is written into: beside the target, so that putting
// it in place is a rename within one file system; inside the target when
// the target is a mount point of its own.
QString stagingFolderFor(const QString &target)
{
    const QFileInfo info(target);
    struct stat parent {}, folder {};
    const QString name = QStringLiteral(".%1.pack-%2").arg(info.fileName()).arg(::getpid());
    if (::stat(QFile::encodeName(info.absolutePath()).constData(), &parent) == 0
        && ::stat(QFile::encodeName(target).constData(), &folder) == 0 && parent.st_dev != folder.st_dev)
        return QDir(target).filePath(name);
    return QDir(info.absolutePath()).filePath(name);
}

// Folders of packs whose program ended without cleaning up (killed
// outright): nobody will put them in place.
void removeAbandonedStaging(const QString &staging)
{
    const QFileInfo info(staging);
    const QString prefix = info.fileName().left(info.fileName().lastIndexOf(QLatin1Char('-')) + 1);
    const QDir folder = info.absoluteDir();
    for (const QString &name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const pid_t pid = name.mid(prefix.size()).toInt(&ok);
        if (ok && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH)
            QDir(folder.filePath(name)).removeRecursively();
    }
}

// Puts the complete pack in place: every name of the pack is replaced by
// the new file or removed, the summary last, with signals held and the
// target folder locked against another pack doing the same. False, with
// *error, when it could not even start (the target unchanged).
bool putInPlace(const QString &staging, const QString &target, QString *error)
{
    OutputFiles::SignalsHeld held;
    if (!QDir().mkpath(target)) {
        *error = QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1").arg(target);
        return false;
    }
    const int lock = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        *error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(target, platform::systemErrorText(errno));
        if (lock >= 0)
            ::close(lock);
        return false;
    }
    const QDir from(staging);
    const QDir to(target);
    const QString summary = QString::fromLatin1(kPackSummary);
    const QString sums = QString::fromLatin1(packfiles::kSumsName);
    QStringList names = packFileNames();
    names.removeAll(summary);
    names.removeAll(sums);
    // A folder at one of the names would stop the swap half-way: found first.
    for (const QString &name : packFileNames()) {
        if (QFileInfo(to.filePath(name)).isDir()) {
            *error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(to.filePath(name), platform::systemErrorText(EISDIR));
            ::close(lock);
            return false;
        }
    }
    // The earlier sums and summary go first and the new ones come last: a
    // folder with a sums file always holds the whole pack it describes.
    bool whole = true;
    for (const QString &name : {sums, summary})
        whole = whole && (::unlink(QFile::encodeName(to.filePath(name)).constData()) == 0 || errno == ENOENT);
    for (const QString &name : names + QStringList{summary, sums}) {
        const QByteArray source = QFile::encodeName(from.filePath(name));
        const QByteArray destination = QFile::encodeName(to.filePath(name));
        if (QFileInfo::exists(from.filePath(name))) {
            if (std::rename(source.constData(), destination.constData()) != 0) {
                *error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(to.filePath(name), platform::systemErrorText(errno));
                whole = false;
            }
        } else if (::unlink(destination.constData()) != 0 && errno != ENOENT) {
            *error = QCoreApplication::translate("PackRun", "não foi possível remover %1: %2").arg(to.filePath(name), platform::systemErrorText(errno));
            whole = false;
        }
        if (!whole)
            break;
    }
    ::close(lock);
    if (!whole)
        *error += QCoreApplication::translate("PackRun", " (o pacote em %1 está incompleto e não tem o arquivo de somas)").arg(target);
    else
        held.settle();
    return whole;
}

} // namespace

BatchResult runOnNewScreen(const std::function<QWidget *()> &openScreen, const BatchOptions &batch, WindowAnswerer &answers)
{
    answers.reset();
    BatchResult result;
    QWidget *screen = nullptr;
    try {
        screen = openScreen();
    } catch (const std::exception &e) {
        answers.texts << QString::fromUtf8(e.what());
        toStderr(QString::fromUtf8(e.what()));
    }
    if (!screen || answers.failed) {
        result.status = BatchFailed;
        result.message = answers.texts.isEmpty() ? QCoreApplication::translate("PackRun", "o módulo não abriu a tela")
                                                 : answers.texts.join(QLatin1Char(' '));
    } else {
        result = runBatch(screen, batch, answers);
    }
    if (screen) {
        screen->close();
        delete screen;
    }
    return result;
}

int runPack(const PackOptions &options, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers)
{
    const QString target = QDir::cleanPath(options.dir);
    if (QFileInfo(target).exists() && !QFileInfo(target).isDir()) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível gravar o pacote em %1: é um arquivo, não uma pasta")
                     .arg(target));
        return BatchFailed;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1").arg(QFileInfo(target).absolutePath()));
        return BatchFailed;
    }
    const QString staging = stagingFolderFor(target);
    removeAbandonedStaging(staging);
    OutputFiles::setStagingFolder(staging);
    QDir dir(staging);
    if (!QDir().mkdir(staging)) {
        OutputFiles::setStagingFolder({});
        toStderr(QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1").arg(staging));
        return BatchFailed;
    }
    auto abandon = [&](int status) {
        OutputFiles::removeOnExit();
        OutputFiles::setStagingFolder({});
        return status;
    };
    const QString due = options.due.toString(QStringLiteral("dd/MM/yyyy"));
    const QString company = QString::number(options.company, 'f', 0);
    const QString from = options.from.toString(QStringLiteral("dd/MM/yyyy"));
    const QString to = options.to.toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList summaryHeader{QStringLiteral("mapa"),  QStringLiteral("resultado"), QStringLiteral("linhas"),
                                    QStringLiteral("arquivos"), QStringLiteral("mensagem"), QStringLiteral("prazo"),
                                    QStringLiteral("empresa"), QStringLiteral("inicio"), QStringLiteral("fim"),
                                    QStringLiteral("fora_do_mapa")};
    QList<QStringList> summaryRows;
    bool refused = false;
    bool failed = false;
    Watchdog watchdog(options.watchdogMinutes);
    data::setRunTimesEnabled(options.timings);
    // The module's stock map takes its sources' rows from this pack's maps.
    qApp->setProperty("kovraReuseSourceRows", true);
    const auto reuseOff = qScopeGuard([] { qApp->setProperty("kovraReuseSourceRows", false); });
    const auto &maps = batchMaps();
    for (const BatchMap &map : maps) {
        const QString stem = packStem(map);
        QElapsedTimer clock;
        clock.start();
        watchdog.start(stem);
        data::resetRunTimes();
        BatchOptions batch;
        batch.map = map.name;
        batch.company = options.company;
        batch.from = options.from;
        batch.to = options.to;
        batch.actions = options.actions;
        batch.final = false;
        batch.pdf = dir.absoluteFilePath(stem + QStringLiteral(".pdf"));
        batch.csv = dir.absoluteFilePath(stem + QStringLiteral(".csv"));
        batch.pdfShown = QDir(target).filePath(stem + QStringLiteral(".pdf"));
        batch.csvShown = QDir(target).filePath(stem + QStringLiteral(".csv"));
        const BatchResult result = runOnNewScreen(openScreen, batch, answers);
        watchdog.stop();
        failed = failed || result.status == BatchFailed;
        refused = refused || result.status == BatchRefused;
        const bool printed = result.status == BatchPrinted;
        const QString files = printed ? stem + QStringLiteral(".pdf ") + stem + QStringLiteral(".csv") : QString();
        const QString outcome = packfiles::outcomeWord(outcomeOf(result.status));
        summaryRows << QStringList{map.name, outcome, printed && result.rows >= 0 ? QString::number(result.rows) : QString(),
                                   files, oneLine(result.message), due, company, from, to};
        // The summary's word, in the user's language.
        toStderr(QCoreApplication::translate("PackRun", "%1: %2%3 (%4 s)")
                     .arg(stem, QCoreApplication::translate("PackRun", outcome.toUtf8().constData()),
                          !printed || result.rows < 0 ? QString()
                          : result.rows == 1 ? QCoreApplication::translate("PackRun", ", 1 linha")
                                             : QCoreApplication::translate("PackRun", ", %1 linhas").arg(result.rows))
                     .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        if (options.timings)
            printTimings(stem, clock);
    }
    const QString summaryName = QString::fromLatin1(kPackSummary);
    const QString shownSummary = QDir(target).filePath(summaryName);
    // A map that failed (the database, a file, the watchdog) makes a pack
    // that is not the month's: the earlier one stays. A refusal is the
    // screen's answer to the options given, and the summary says so.
    if (failed) {
        toStderr(QCoreApplication::translate("PackRun", "o pacote não foi posto no lugar: %1 ficou como estava").arg(target));
        return abandon(BatchFailed);
    }
    // What the maps left out: its own read-only statements, after the maps,
    // so it never changes what they print. Records left out are no failure;
    // a check that cannot run or be written is.
    QElapsedTimer afterCheck;
    {
        const QString stem = QString::fromLatin1(kPackCheckStem);
        QElapsedTimer clock;
        clock.start();
        watchdog.start(stem);
        data::resetRunTimes();
        QString error;
        int leftOut = 0;
        try {
            const LeftOutCheck check = LeftOutCheck::runOnHandle(options.hostHandle, options.company, options.from, options.to);
            const QString csv = stem + QStringLiteral(".csv");
            if (!OutputFiles::writeChecked(dir.filePath(csv), check.csvBytes(), &error))
                error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(QDir(target).filePath(csv), error);
            else if (!check.writePdf(dir.filePath(stem + QStringLiteral(".pdf")), &error,
                                     [zone = options.timeZone] { return plantClock(zone); }))
                // The message names the pack's folder, not the one it is made in.
                error.replace(dir.filePath(stem + QStringLiteral(".pdf")), QDir(target).filePath(stem + QStringLiteral(".pdf")));
            else {
                leftOut = check.total();
                for (QStringList &row : summaryRows) {
                    const LeftOutMap *checked = check.map(row.first());
                    row << (checked && checked->checked ? QString::number(checked->count()) : QString());
                }
            }
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        watchdog.stop();
        if (!error.isEmpty()) {
            toStderr(QCoreApplication::translate("PackRun", "%1: falhou: %2").arg(stem, error.replace(QLatin1Char('\n'), QLatin1Char(' '))));
            toStderr(QCoreApplication::translate("PackRun", "o pacote não foi posto no lugar: %1 ficou como estava").arg(target));
            return abandon(BatchFailed);
        }
        toStderr(QStringLiteral("%1: %2 (%3 s)")
                     .arg(stem, QCoreApplication::translate("PackRun", "movimentos fora dos mapas: %1").arg(leftOut))
                     .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        if (options.timings)
            printTimings(stem, clock);
        afterCheck.start();
    }
    watchdog.start(summaryName);
    const QByteArray bytes = csv::record(summaryHeader) + csv::text(summaryRows);
    if (QString error; !OutputFiles::writeChecked(dir.filePath(summaryName), bytes, &error)) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(shownSummary, error));
        return abandon(BatchFailed);
    }
    // The cover: what the summary says and the maps' own rows, on one page.
    const QString cover = QString::fromLatin1(kPackCoverStem) + QStringLiteral(".pdf");
    if (QString error; !writePackCover({staging, bytes, options.hostHandle, options.dueRule, options.timeZone},
                                       dir.filePath(cover), &error)) {
        // The message names the pack's folder, not the one it is made in.
        const QString shown = QDir(target).filePath(cover);
        toStderr(error.contains(dir.filePath(cover)) ? error.replace(dir.filePath(cover), shown)
                                                     : QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(shown, error));
        return abandon(BatchFailed);
    }
    // The sums of every file the pack wrote, whatever its name, written
    // last: their presence says the pack is whole.
    const QString sumsName = QString::fromLatin1(packfiles::kSumsName);
    QList<packfiles::Sum> sums;
    const qint64 betweenNs = afterCheck.nsecsElapsed();
    QElapsedTimer sumsClock;
    sumsClock.start();
    if (QString error; !packSums(staging, &sums, &error)
                       || !OutputFiles::writeChecked(dir.filePath(sumsName), packfiles::sumsText(sums), &error)) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(QDir(target).filePath(sumsName), error));
        return abandon(BatchFailed);
    }
    watchdog.stop();
    // Between the check and the sums: the summary and the pack's other
    // files made from it.
    if (options.timings)
        toStderr(QStringLiteral("pack files timings: after the check %1 s, sums %2 s")
                     .arg(QString::number(betweenNs / 1e9, 'f', 3), QString::number(sumsClock.nsecsElapsed() / 1e9, 'f', 3)));
    if (QString error; !putInPlace(staging, target, &error)) {
        toStderr(error);
        return abandon(BatchFailed);
    }
    abandon(BatchPrinted);
    std::fprintf(stdout, "%s\n", QFile::encodeName(shownSummary).constData());
    return refused ? BatchRefused : BatchPrinted;
}

} // namespace kovra::host
