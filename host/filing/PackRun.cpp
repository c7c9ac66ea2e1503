#include "PackRun.h"
#include "SystemErrors.h"

#include "Csv.h"
#include "Messages.h"
#include "OutputFiles.h"
#include "FilingDatabase.h"
#include "LeftOutCheck.h"
#include "PackCover.h"
#include "PackFiles.h"
#include "PackRegister.h"
#include "PackVerify.h"
#include "RunTimes.h"
#include "SafeFiles.h"
#include "Watchdog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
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
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace kovra::host {

namespace files = platform::files;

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
    names << QString::fromLatin1(kPackCoverStem) + QStringLiteral(".pdf") << QString::fromLatin1(packfiles::kFiltersName);
    names << QString::fromLatin1(kPackSummary) << QString::fromLatin1(packfiles::kSumsName);
    return names;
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

// A name of the pack's own, or a temporary of one: what the clean-up of an
// abandoned staging folder may remove.
bool packOwnName(const QByteArray &name)
{
    for (const QString &own : packFileNames()) {
        const QByteArray bytes = QFile::encodeName(own);
        if (name == bytes || files::isTemporaryOf(name, bytes))
            return true;
    }
    return false;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A link at DIR's name that another user made in a folder others can write:
// following it would put the pack wherever they chose (the rule the kernel
// applies with fs.protected_symlinks, whether it is on or not).
QString foreignLink(int parentFd, const QByteArray &name, const QString &shown)
{
    struct stat link {}, parent {};
    if (::fstatat(parentFd, name.constData(), &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode)
        || ::fstat(parentFd, &parent) != 0)
        return {};
    if (link.st_uid == ::geteuid() || link.st_uid == 0 || link.st_uid == parent.st_uid || (parent.st_mode & S_IWOTH) == 0)
        return {};
    return QCoreApplication::translate("PackRun", "--pack: %1 é um link de outro usuário numa pasta que outros podem gravar; o pacote não o segue")
        .arg(shown);
}

// The folders a pack is never put in, each itself (a folder inside them is
// fine): the pack replaces and removes files of its names there.
struct Forbidden {
    QString path;
    const char *what;
};
QList<Forbidden> forbiddenFolders()
{
    QList<Forbidden> folders{{QStringLiteral("/"), QT_TRANSLATE_NOOP("PackRun", "a pasta raiz")}};
    for (const char *system : {"/etc", "/usr", "/bin", "/dev", "/proc", "/sys", "/var", "/boot"})
        folders << Forbidden{QString::fromLatin1(system), QT_TRANSLATE_NOOP("PackRun", "uma pasta do próprio sistema")};
    QStringList homes{QDir::homePath()};
    if (const passwd *user = ::getpwuid(::geteuid()); user && user->pw_dir)
        homes << QFile::decodeName(user->pw_dir);
    for (const QString &home : homes)
        if (!home.isEmpty())
            folders << Forbidden{QDir::cleanPath(home), QT_TRANSLATE_NOOP("PackRun", "a pasta pessoal do usuário")};
    return folders;
}

// Why the folder held by fd (or at clean, when fd < 0) cannot take a pack:
// one of the forbidden folders, by its name or as the very same folder.
QString forbiddenFolder(const QString &clean, int fd)
{
    struct stat held {};
    const bool known = fd >= 0 ? ::fstat(fd, &held) == 0 : ::stat(QFile::encodeName(clean).constData(), &held) == 0;
    for (const Forbidden &folder : forbiddenFolders()) {
        struct stat st {};
        if ((fd < 0 && clean == folder.path)
            || (known && ::stat(QFile::encodeName(folder.path).constData(), &st) == 0 && sameFile(st, held)))
            return QCoreApplication::translate("PackRun", "--pack: %1 é %2; o pacote substituiria e removeria arquivos com os nomes dele ali: informe uma "
                              "pasta só para os pacotes (uma pasta dentro dela serve)")
                .arg(clean, QCoreApplication::translate("PackRun", folder.what));
    }
    return {};
}

// Puts the complete pack in place: every name of the pack is replaced by
// the new file or removed, the summary and then the sums last, with signals
// held and the target folder locked against another pack doing the same.
// Every step goes through descriptors: the staging folder held since it was
// made (and checked to be still the one at its name), the target opened
// once. False, with *error, when it could not even start (the target
// unchanged) or stopped half-way.
//
// keepEarlier: the pack has nothing the maps could be checked against (every
// map refused): a folder that holds a pack keeps it (*status 2).
// registration: the pack's register rows, inserted and not yet committed.
// Right before the first rename the database must still answer (a lost
// connection then leaves DIR as it was); once every file is in place and on
// disk the rows are committed, before the folder is unlocked (a verify
// waiting for the lock finds the pack registered). When the commit fails,
// the new sums file is removed again: a pack that is not registered is not
// whole either.
bool putInPlace(const files::StagingFolder &staging, int parentFd, const QByteArray &targetName, const QString &target,
                const QString &stagingShown, bool keepEarlier, PackRegistration &registration, QString *error,
                int *status)
{
    *status = BatchFailed;
    OutputFiles::SignalsHeld held;
    if (!staging.stillInPlace()) {
        *error = QCoreApplication::translate("PackRun", "a pasta em que o pacote foi feito, %1, foi trocada por outra coisa durante a execução: "
                            "nada foi posto no lugar")
                     .arg(stagingShown);
        return false;
    }
    if (const QString refusal = foreignLink(parentFd, targetName, target); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    if (::mkdirat(parentFd, targetName.constData(), 0777) != 0 && errno != EEXIST) {
        *error = QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1").arg(target);
        return false;
    }
    const files::Folder to(::openat(parentFd, targetName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A verify reading the folder, or another pack putting itself there,
    // holds it: said, then waited for.
    if (to.isOpen() && ::flock(to.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        toStderr(QCoreApplication::translate("PackRun", "%1 está sendo conferido ou recebendo outro pacote: o pacote espera").arg(target));
    if (!to.isOpen() || ::flock(to.fd(), LOCK_EX) != 0) {
        *error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(target, files::systemError(errno));
        return false;
    }
    // What the name leads to now, not what it did at the start.
    if (const QString refusal = forbiddenFolder(target, to.fd()); !refusal.isEmpty()) {
        *error = refusal;
        return false;
    }
    const QString summary = QString::fromLatin1(kPackSummary);
    const QString sums = QString::fromLatin1(packfiles::kSumsName);
    if (keepEarlier) {
        for (const QString &name : {sums, summary}) {
            struct stat st {};
            if (::fstatat(to.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                *error = QCoreApplication::translate("PackRun", "nenhum mapa foi impresso nem ficou sem movimento (todos foram recusados): o pacote "
                                    "não substitui o que já está em %1, que ficou como estava")
                             .arg(target);
                *status = BatchRefused;
                return false;
            }
        }
    }
    QStringList names = packFileNames();
    names.removeAll(summary);
    names.removeAll(sums);
    // A folder, a device or a FIFO at one of the names would stop the swap
    // half-way or be replaced by a file: found first. (A link at a name is
    // replaced, never followed.)
    for (const QString &name : packFileNames()) {
        struct stat st {};
        if (::fstatat(to.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)
            && !S_ISLNK(st.st_mode)) {
            *error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2")
                         .arg(QDir(target).filePath(name), files::targetProblem(to.fd(), QFile::encodeName(name)));
            return false;
        }
    }
    if (QString why; !registration.stillOpen(&why)) {
        *error = QCoreApplication::translate("PackRun", "o pacote não pôde ser registrado no banco de dados: %1").arg(why);
        return false;
    }
    // The earlier sums and summary go first and the new ones come last: a
    // folder with a sums file always holds the whole pack it describes, on
    // disk before the sums name it.
    bool whole = true;
    for (const QString &name : {sums, summary})
        whole = whole && (::unlinkat(to.fd(), QFile::encodeName(name).constData(), 0) == 0 || errno == ENOENT);
    for (const QString &name : names + QStringList{summary, sums}) {
        const QByteArray bytes = QFile::encodeName(name);
        if (name == sums) {
            if (QString why; !to.sync(&why)) {
                *error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(target, why);
                whole = false;
                break;
            }
        }
        struct stat st {};
        if (::fstatat(staging.fd(), bytes.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (::renameat(staging.fd(), bytes.constData(), to.fd(), bytes.constData()) != 0) {
                *error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(QDir(target).filePath(name), files::systemError(errno));
                whole = false;
            }
        } else if (::unlinkat(to.fd(), bytes.constData(), 0) != 0 && errno != ENOENT) {
            *error = QCoreApplication::translate("PackRun", "não foi possível remover %1: %2").arg(QDir(target).filePath(name), files::systemError(errno));
            whole = false;
        }
        if (!whole)
            break;
    }
    if (QString why; whole && !to.sync(&why)) {
        *error = QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(target, why);
        whole = false;
    }
    if (QString why; whole && !registration.commit(&why)) {
        *error = QCoreApplication::translate("PackRun", "o pacote não pôde ser registrado no banco de dados: %1").arg(why);
        const QByteArray bytes = QFile::encodeName(sums);
        ::unlinkat(to.fd(), bytes.constData(), 0);
        to.sync(&why);
        whole = false;
    }
    if (!whole)
        *error += QCoreApplication::translate("PackRun", " (o pacote em %1 está incompleto e não tem o arquivo de somas)").arg(target);
    else
        held.settle();
    if (whole)
        *status = BatchPrinted;
    return whole;
}

// The fault tests hold a pack here, its files written and not yet in place,
// until they write to the FIFO named: what another user may do meanwhile is
// then done at a known moment.
void holdForTests()
{
    const QByteArray fifo = qgetenv("KOVRA_PACK_HOLD");
    if (fifo.isEmpty())
        return;
    const int fd = ::open(fifo.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(fd, &byte, 1);
    ::close(fd);
}

} // namespace

QString packFolderRefusal(const QString &dir)
{
    const QString clean = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    struct stat st {};
    if (::stat(QFile::encodeName(clean).constData(), &st) == 0 && !S_ISDIR(st.st_mode))
        return QCoreApplication::translate("PackRun", "--pack: %1 existe e não é uma pasta").arg(clean);
    if (QString forbidden = forbiddenFolder(clean, -1); !forbidden.isEmpty())
        return forbidden;
    QByteArray dirName;
    QString why;
    if (const platform::files::Folder parent = platform::files::Folder::openParent(clean, &dirName, &why); parent.isOpen())
        if (QString link = foreignLink(parent.fd(), dirName, clean); !link.isEmpty())
            return link;
    // The pack's own names in it are its targets: a folder, a device or a
    // FIFO there would be replaced by a file (a link is replaced, never
    // followed).
    for (const QString &name : packFileNames()) {
        const QString path = QDir(clean).filePath(name);
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            return QCoreApplication::translate("PackRun", "--pack: %1 existe e não é um arquivo comum (é uma pasta, um dispositivo, uma fila ou um "
                              "soquete); o pacote o substituiria")
                .arg(path);
    }
    return {};
}

int runPack(const PackOptions &options, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers)
{
    const QString target = QDir::cleanPath(options.dir);
    if (const QString refusal = packFolderRefusal(target); !refusal.isEmpty()) {
        toStderr(refusal);
        return BatchRefused;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1").arg(QFileInfo(target).absolutePath()));
        return BatchFailed;
    }
    // The folder DIR is in, held from here to the swap; the pack is made in
    // a new folder in it, so that putting it in place is a rename within
    // one file system; inside DIR when DIR is a mount point of its own.
    QString why;
    QByteArray targetName;
    const files::Folder parent = files::Folder::openParent(target, &targetName, &why);
    if (!parent.isOpen()) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(target, why));
        return BatchFailed;
    }
    files::Folder mounted(::openat(parent.fd(), targetName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat parentStat {}, targetStat {};
    if (mounted.isOpen()
        && !(::fstat(parent.fd(), &parentStat) == 0 && ::fstat(mounted.fd(), &targetStat) == 0
             && parentStat.st_dev != targetStat.st_dev))
        mounted = files::Folder();
    const int stagingParent = mounted.isOpen() ? mounted.fd() : parent.fd();
    const QString stagingParentShown = mounted.isOpen() ? target : QFileInfo(target).absolutePath();
    const QByteArray prefix = files::stagingPrefix(targetName, QByteArrayLiteral(".pack-"), files::kStagingRandom);
    files::removeAbandonedStaging(stagingParent, prefix, packOwnName);
    files::StagingFolder staging;
    if (!staging.create(stagingParent, prefix, &why)) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1").arg(QDir(stagingParentShown).filePath(QFile::decodeName(prefix) + QStringLiteral("*")))
                 + QStringLiteral(": ") + why);
        return BatchFailed;
    }
    const QString stagingShown = QDir(stagingParentShown).filePath(QFile::decodeName(staging.name()));
    OutputFiles::setStagingFolder(stagingParent, staging.fd(), staging.name());
    // Every file of the pack is reached through the folder held, whatever
    // happens to its name.
    QDir dir(staging.path());
    auto abandon = [&](int status) {
        OutputFiles::clearStagingFolder();
        staging.remove();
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
    // The check, the cover and the register: one database on the host's
    // connection for the whole pack.
    FilingDatabase filing(options.hostHandle);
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
            const LeftOutCheck check = LeftOutCheck::run(filing.database(), options.company, options.from, options.to);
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
    // What every map was made with: the verify makes each map again with
    // the same actions.
    QList<packfiles::FilterAction> recorded;
    for (const BatchAction &a : options.actions)
        recorded << packfiles::FilterAction{a.kind == BatchAction::Set    ? packfiles::FilterAction::Set
                                            : a.kind == BatchAction::Tick ? packfiles::FilterAction::Tick
                                                                          : packfiles::FilterAction::Untick,
                                            a.name, a.value};
    QList<packfiles::MapActions> filters;
    for (const QStringList &row : summaryRows)
        filters << packfiles::MapActions{row.value(0), recorded};
    const QString filtersName = QString::fromLatin1(packfiles::kFiltersName);
    if (QString error; !OutputFiles::writeChecked(dir.filePath(filtersName), packfiles::filtersText(filters), &error)) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(QDir(target).filePath(filtersName), error));
        return abandon(BatchFailed);
    }
    const QByteArray bytes = csv::record(summaryHeader) + csv::text(summaryRows);
    if (QString error; !OutputFiles::writeChecked(dir.filePath(summaryName), bytes, &error)) {
        toStderr(QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(shownSummary, error));
        return abandon(BatchFailed);
    }
    // The cover: what the summary says and the maps' own rows, on one page.
    const QString cover = QString::fromLatin1(kPackCoverStem) + QStringLiteral(".pdf");
    if (QString error; !writePackCover({staging.path(), bytes, filing.attached() ? &filing.database() : nullptr, options.dueRule, options.timeZone},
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
    if (QString error; !packSums(staging.path(), &sums, &error)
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
    // The register's rows go in with the pack: inserted now, committed
    // once the pack is in place, rolled back when it is not.
    PackRecord record;
    record.company = options.company;
    record.from = options.from;
    record.to = options.to;
    record.sumsDigest = QCryptographicHash::hash(packfiles::sumsText(sums), QCryptographicHash::Sha256).toHex();
    record.folder = target;
    bool comparable = false;
    for (const QStringList &row : summaryRows) {
        RegisteredMap map;
        map.map = row.value(0);
        map.outcome = row.value(1);
        const packfiles::Outcome outcome = packfiles::outcomeNamed(map.outcome);
        comparable = comparable || outcome == packfiles::Outcome::Printed || outcome == packfiles::Outcome::NoRows;
        if (outcome == packfiles::Outcome::Printed) {
            const BatchMap *batchMap = batchMapNamed(map.map);
            QFile csv(dir.filePath(packStem(*batchMap) + QStringLiteral(".csv")));
            MapFigures figures;
            QString problem;
            if (!csv.open(QIODevice::ReadOnly) || !mapFigures(map.map, csv.readAll(), &figures, &problem)) {
                toStderr(QCoreApplication::translate("PackRun", "não foi possível ler %1: %2")
                             .arg(QDir(target).filePath(packStem(*batchMap) + QStringLiteral(".csv")),
                                  problem.isEmpty() ? platform::inUserLanguage(csv.errorString()) : problem));
                return abandon(BatchFailed);
            }
            map.rows = figures.rows;
            map.hasHead = figures.hasHead;
            map.hasKg = figures.hasKg;
            map.head = figures.head;
            map.kg = figures.kg;
        }
        record.maps << map;
    }
    holdForTests();
    PackRegistration registration(filing.connection());
    QString swapError;
    if (QString error; !registration.insert(record, &error)) {
        toStderr(QCoreApplication::translate("PackRun", "o pacote não pôde ser registrado no banco de dados: %1").arg(error));
        toStderr(QCoreApplication::translate("PackRun", "o pacote não foi posto no lugar: %1 ficou como estava").arg(target));
        return abandon(BatchFailed);
    }
    int swapStatus = BatchFailed;
    // The swap may wait for verifies reading the folder: not for ever.
    watchdog.start(target);
    const bool inPlace =
        putInPlace(staging, parent.fd(), targetName, target, stagingShown, !comparable, registration, &swapError, &swapStatus);
    watchdog.stop();
    if (!inPlace) {
        registration.rollback();
        toStderr(swapError);
        return abandon(swapStatus);
    }
    abandon(BatchPrinted);
    std::fprintf(stdout, "%s\n", QFile::encodeName(shownSummary).constData());
    return refused ? BatchRefused : BatchPrinted;
}

} // namespace kovra::host
