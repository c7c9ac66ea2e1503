#include "PackVerify.h"
#include "SystemErrors.h"

#include "Csv.h"
#include "SafeFiles.h"

#include "FilingDatabase.h"
#include "OutputFiles.h"
#include "MapRegisters.h"
#include "PackCompare.h"
#include "PackCorrections.h"
#include "PackCover.h"
#include "RecordWords.h"
#include "PackRegister.h"
#include "PackFolder.h"
#include "PackRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovra::host {

namespace {

using packfiles::Sum;

void toStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void toStdout(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}


// The digest of a regular file of the folder (never a link's target: the
// pack writes none); empty with *error otherwise.
QByteArray fileDigest(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile()) {
        *error = info.exists() || info.isSymLink() ? QCoreApplication::translate("PackVerify", "não é um arquivo comum") : QCoreApplication::translate("PackVerify", "ausente");
        return {};
    }
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        *error = platform::inUserLanguage(file.errorString());
        return {};
    }
    return hash.result().toHex();
}

// At most this many bytes of a pack's own text file are read whole: a
// summary or a sums file is a few lines.
constexpr qint64 kTextLimit = 1 << 20;

// The name a file of the pack has in the verify's private folder.
QByteArray copyName(const QString &name)
{
    return QByteArrayLiteral("filed-") + QFile::encodeName(name);
}

// Opens name in the pack folder as a plain file only: never through a
// link, never waiting on a FIFO. -1 with *error otherwise.
int openPlain(int folderFd, const QString &name, QString *error)
{
    const int fd = ::openat(folderFd, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = errno == ENOENT ? QCoreApplication::translate("PackVerify", "ausente") : errno == ELOOP ? QCoreApplication::translate("PackVerify", "não é um arquivo comum")
                                                                          : platform::files::systemError(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = QCoreApplication::translate("PackVerify", "não é um arquivo comum");
        return -1;
    }
    return fd;
}

} // namespace

// The folder locked, and the private copies.
struct VerifyHold {
    platform::files::Folder dir;
    QTemporaryDir scratch;
    platform::files::Folder scratchParent;
    platform::files::Folder copies;
    ~VerifyHold() { OutputFiles::clearStagingFolder(); }
};

namespace {

// Reads name of the pack folder once: every byte goes into its digest and
// into its copy in the private folder. Empty with *error when it is no
// plain file or cannot be read or copied.
QByteArray copyAndHash(const VerifyHold &hold, const QString &name, QString *error)
{
    const int fd = openPlain(hold.dir.fd(), name, error);
    if (fd < 0)
        return {};
    platform::files::NewFile copy;
    QString why;
    if (!copy.create(hold.copies.fd(), copyName(name), &why)) {
        ::close(fd);
        *error = QCoreApplication::translate("PackVerify", "não foi possível copiar para a pasta temporária: %1").arg(why);
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = platform::files::systemError(errno);
            ::close(fd);
            return {};
        }
        if (got == 0)
            break;
        const QByteArray bytes = QByteArray::fromRawData(chunk.constData(), got);
        hash.addData(bytes);
        if (!copy.write(bytes, &why)) {
            *error = QCoreApplication::translate("PackVerify", "não foi possível copiar para a pasta temporária: %1").arg(why);
            ::close(fd);
            return {};
        }
    }
    ::close(fd);
    if (!copy.publish(&why)) {
        *error = QCoreApplication::translate("PackVerify", "não foi possível copiar para a pasta temporária: %1").arg(why);
        return {};
    }
    return hash.result().toHex();
}

bool readSmall(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = platform::inUserLanguage(file.errorString());
        return false;
    }
    *bytes = file.read(kTextLimit + 1);
    if (bytes->size() > kTextLimit) {
        *error = QCoreApplication::translate("PackVerify", "maior do que um arquivo do próprio pacote pode ser");
        return false;
    }
    return true;
}

QString plantMoment(const QDateTime &at, const QString &timeZone)
{
    const QTimeZone zone(timeZone.toUtf8());
    const QDateTime there = zone.isValid() ? at.toTimeZone(zone) : at.toLocalTime();
    return there.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

} // namespace

bool packSums(const QString &folder, QList<Sum> *sums, QString *error)
{
    sums->clear();
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name == QLatin1String(packfiles::kSumsName))
            continue;
        QString why;
        const QByteArray digest = fileDigest(dir.filePath(name), &why);
        if (digest.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(name, why);
            return false;
        }
        sums->append(Sum{digest, name});
    }
    return true;
}

namespace {

// The pack's folder, opened and held with a shared lock: verifies run
// together; a pack waits for them to put itself in place, and a verify
// waits for a pack doing so.
int holdFolder(const QString &dir, VerifyHold &hold)
{
    if (!QFileInfo(dir).isDir()) {
        toStderr(QCoreApplication::translate("PackVerify", "%1 não é uma pasta").arg(dir));
        return BatchRefused;
    }
    QString error;
    hold.dir = platform::files::Folder::open(dir, &error);
    if (!hold.dir.isOpen()) {
        toStderr(QCoreApplication::translate("PackVerify", "não foi possível ler %1: %2").arg(dir, error));
        return BatchFailed;
    }
    while (::flock(hold.dir.fd(), LOCK_SH) != 0) {
        if (errno != EINTR) {
            toStderr(QCoreApplication::translate("PackVerify", "não foi possível ler %1: %2").arg(dir, platform::files::systemError(errno)));
            return BatchFailed;
        }
    }
    return BatchPrinted;
}

// SHA256SUMS's bytes, read through the folder held.
int readSumsFile(const QString &dir, const VerifyHold &hold, QByteArray *bytes)
{
    const QString sumsName = QString::fromLatin1(packfiles::kSumsName);
    const QString sumsPath = QDir(dir).filePath(sumsName);
    QString error;
    const int fd = openPlain(hold.dir.fd(), sumsName, &error);
    if (fd < 0 && !QFileInfo(sumsPath).isSymLink() && !QFileInfo::exists(sumsPath)) {
        toStderr(QCoreApplication::translate("PackVerify", "%1 não tem SHA256SUMS: não é um pacote completo desta versão (um pacote de uma versão anterior, "
                            "ou um que nunca foi concluído) e não pode ser conferido; gere o pacote de novo para arquivar "
                            "um que possa ser conferido")
                     .arg(dir));
        return BatchRefused;
    }
    QFile sums;
    if (fd < 0 || !sums.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        toStderr(QCoreApplication::translate("PackVerify", "%1: não pode ser lido como arquivo de somas: %2").arg(sumsPath, error));
        return BatchRefused;
    }
    *bytes = sums.read(kTextLimit + 1);
    if (bytes->size() > kTextLimit) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: não pode ser lido como arquivo de somas: %2")
                     .arg(sumsPath, QCoreApplication::translate("PackVerify", "maior do que um arquivo do próprio pacote pode ser")));
        return BatchRefused;
    }
    return BatchPrinted;
}

// The private folder the files are copied into as they are hashed; a
// signal or the watchdog removes it with what it holds.
int openScratch(VerifyHold &hold)
{
    if (!hold.scratch.isValid()) {
        toStderr(QCoreApplication::translate("PackVerify", "não foi possível criar uma pasta temporária: %1").arg(platform::inUserLanguage(hold.scratch.errorString())));
        return BatchFailed;
    }
    QString error;
    QByteArray scratchName;
    hold.scratchParent = platform::files::Folder::openParent(hold.scratch.path(), &scratchName, &error);
    hold.copies = platform::files::Folder::open(hold.scratch.path(), &error);
    if (!hold.scratchParent.isOpen() || !hold.copies.isOpen()) {
        toStderr(QCoreApplication::translate("PackVerify", "não foi possível criar uma pasta temporária: %1").arg(error));
        return BatchFailed;
    }
    OutputFiles::setStagingFolder(hold.scratchParent.fd(), hold.copies.fd(), scratchName);
    return BatchPrinted;
}

// Lines on standard output, then their count on standard error: status 1
// when there are any.
int reportBad(const QStringList &bad, const QString &counted)
{
    if (bad.isEmpty())
        return BatchPrinted;
    for (const QString &line : bad)
        toStdout(line);
    toStderr(counted.arg(bad.size()));
    return BatchFailed;
}

// Every file the sums name, copied and hashed: each must be as filed.
int checkSums(const QList<Sum> &sums, VerifyHold &hold, VerifyPlan *plan)
{
    const QDir folder(plan->dir);
    QStringList bad;
    for (const Sum &sum : sums) {
        QString why;
        const QByteArray digest = copyAndHash(hold, sum.name, &why);
        if (digest.isEmpty())
            bad << QCoreApplication::translate("PackVerify", "%1: %2").arg(folder.filePath(sum.name), why);
        else if (digest != sum.digest)
            bad << QCoreApplication::translate("PackVerify", "%1: alterado desde que o pacote foi arquivado").arg(folder.filePath(sum.name));
        plan->names << sum.name;
    }
    return reportBad(bad, QCoreApplication::translate("PackVerify", "%1: %2 arquivo(s) do pacote alterado(s) ou ausente(s)").arg(plan->dir));
}

// The summary and the filters, from the copies just checked.
int readRecords(const VerifyHold &hold, VerifyPlan *plan)
{
    const QDir folder(plan->dir);
    QByteArray bytes;
    QString error;
    const QString summaryName = QString::fromLatin1(kPackSummary);
    if (!plan->names.contains(summaryName)) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: SHA256SUMS não cobre %2").arg(plan->dir, summaryName));
        return BatchRefused;
    }
    if (!readSmall(hold.copies.pathOf(copyName(summaryName)), &bytes, &error)
        || !packfiles::parseSummary(bytes, &plan->summary, &error)) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: não pode ser lido como o resumo do pacote: %2").arg(folder.filePath(summaryName), error));
        return BatchRefused;
    }
    // The actions the maps were made with: a pack of an earlier version
    // recorded none, and its maps are made with the screen's defaults.
    const QString filtersName = QString::fromLatin1(packfiles::kFiltersName);
    if (plan->names.contains(filtersName)
        && (!readSmall(hold.copies.pathOf(copyName(filtersName)), &bytes, &error)
            || !packfiles::parseFilters(bytes, &plan->filters, &error))) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: não pode ser lido como o registro dos filtros do pacote: %2")
                     .arg(folder.filePath(filtersName), error));
        return BatchRefused;
    }
    return BatchPrinted;
}

// Every file the pack says it holds must be among those the sums cover: the
// cover, the check, the summary, each printed map's files, as its own names
// and the summary's `arquivos` say, and every register in the folder (a pack
// of an earlier version has none, and a map without rows none of its own).
int checkCovered(const VerifyPlan &plan, const VerifyHold &hold)
{
    QStringList held{QString::fromLatin1(kPackCoverStem) + QStringLiteral(".pdf"),
                     QString::fromLatin1(kPackCheckStem) + QStringLiteral(".pdf"),
                     QString::fromLatin1(kPackCheckStem) + QStringLiteral(".csv"), QString::fromLatin1(kPackSummary)};
    for (const packfiles::SummaryMap &entry : plan.summary.maps) {
        if (packfiles::outcomeNamed(entry.outcome) == packfiles::Outcome::Printed)
            if (const BatchMap *map = batchMapNamed(entry.map))
                held << packStem(*map) + QStringLiteral(".pdf") << packStem(*map) + QStringLiteral(".csv");
        for (const QString &file : entry.files)
            if (packfiles::plainName(file))
                held << file;
    }
    for (const QString &name : packFileNames()) {
        struct stat st {};
        if (name.endsWith(QLatin1String(".registros.csv.gz"))
            && ::fstatat(hold.dir.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            held << name;
    }
    held.removeDuplicates();
    QStringList bad;
    for (const QString &name : held)
        if (!plan.names.contains(name))
            bad << QCoreApplication::translate("PackVerify", "%1: o pacote o contém, mas SHA256SUMS não o cobre").arg(QDir(plan.dir).filePath(name));
    return reportBad(bad, QCoreApplication::translate("PackVerify", "%1: %2 arquivo(s) do pacote fora de SHA256SUMS").arg(plan.dir));
}

} // namespace

int prepareVerify(const QString &dir, VerifyPlan *plan)
{
    QElapsedTimer clock;
    clock.start();
    const auto took = qScopeGuard([&] { plan->preparedNs = clock.nsecsElapsed(); });
    plan->dir = dir;
    auto hold = std::make_shared<VerifyHold>();
    QByteArray bytes;
    if (const int status = holdFolder(dir, *hold); status != BatchPrinted)
        return status;
    if (const int status = readSumsFile(dir, *hold, &bytes); status != BatchPrinted)
        return status;
    plan->sumsDigest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    QList<Sum> sums;
    if (QString error; !packfiles::parseSums(bytes, &sums, &error)) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: não pode ser lido como arquivo de somas: %2")
                     .arg(QDir(dir).filePath(QString::fromLatin1(packfiles::kSumsName)), error));
        return BatchRefused;
    }
    if (const int status = openScratch(*hold); status != BatchPrinted)
        return status;
    plan->hold = hold;
    if (const int status = checkSums(sums, *hold, plan); status != BatchPrinted)
        return status;
    if (const int status = readRecords(*hold, plan); status != BatchPrinted)
        return status;
    return checkCovered(*plan, *hold);
}

bool packRegistered(const VerifyPlan &plan)
{
    QList<RegisteredPack> packs;
    try {
        FilingDatabase filing(plan.hostHandle);
        packs = registeredPacks(filing.connection(), plan.summary.company.toDouble(), plan.summary.from, plan.summary.to);
    } catch (const std::exception &e) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: o registro dos pacotes não pôde ser lido: %2").arg(plan.dir, QString::fromUtf8(e.what())));
        return false;
    }
    for (qsizetype i = packs.size() - 1; i >= 0; --i) {
        if (packs[i].sumsDigest != plan.sumsDigest)
            continue;
        const QString moment = plantMoment(packs[i].at, plan.timeZone);
        if (i == packs.size() - 1)
            toStdout(QCoreApplication::translate("PackVerify", "%1: é o pacote registrado em %2").arg(plan.dir, moment));
        else
            toStdout(QCoreApplication::translate("PackVerify", "%1: é o pacote registrado em %2; depois dele foi registrado outro, em %3")
                         .arg(plan.dir, moment, plantMoment(packs.last().at, plan.timeZone)));
        return true;
    }
    const QString period = QCoreApplication::translate("PackVerify", "empresa %1, de %2 a %3")
                               .arg(plan.summary.company, plan.summary.from.toString(QStringLiteral("dd/MM/yyyy")),
                                    plan.summary.to.toString(QStringLiteral("dd/MM/yyyy")));
    if (packs.isEmpty()) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: não é nenhum pacote registrado (nenhum pacote de %2 está registrado)").arg(plan.dir, period));
    } else {
        QStringList moments;
        for (const RegisteredPack &p : packs)
            moments << plantMoment(p.at, plan.timeZone);
        toStdout(QCoreApplication::translate("PackVerify", "%1: não é nenhum pacote registrado (de %2 estão registrados os de %3)")
                     .arg(plan.dir, period, moments.join(QStringLiteral(", "))));
    }
    return false;
}

namespace {

BatchAction batchAction(const packfiles::FilterAction &a)
{
    switch (a.kind) {
    case packfiles::FilterAction::Set:
        return {BatchAction::Set, a.name, a.value, QStringLiteral("--set ") + a.name + QLatin1Char('=') + a.value};
    case packfiles::FilterAction::Tick:
        return {BatchAction::Tick, a.name, {}, QStringLiteral("--tick ") + a.name};
    case packfiles::FilterAction::Untick:
        break;
    }
    return {BatchAction::Untick, a.name, {}, QStringLiteral("--untick ") + a.name};
}

} // namespace

namespace {

// What the check of one map came to.
enum class MapCheck { Failed, Skipped, Unchanged, Changed };

// The changed rows, as the comparison kept the first of them.
void printChanges(const QString &stem, const packfiles::RowComparison &diff)
{
    toStdout(QCoreApplication::translate("PackVerify", "%1: alterado: incluídas %2, excluídas %3, alteradas %4%5")
                 .arg(stem)
                 .arg(diff.added)
                 .arg(diff.removed)
                 .arg(diff.altered)
                 .arg(diff.headerChanged ? QCoreApplication::translate("PackVerify", ", outras colunas") : QString()));
    for (const packfiles::RowChange &c : diff.first) {
        switch (c.kind) {
        case packfiles::RowChange::Added:
            toStdout(QCoreApplication::translate("PackVerify", "  incluída:  ") + c.after);
            break;
        case packfiles::RowChange::Removed:
            toStdout(QCoreApplication::translate("PackVerify", "  excluída:  ") + c.before);
            break;
        case packfiles::RowChange::Altered:
            toStdout(QCoreApplication::translate("PackVerify", "  alterada:  ") + c.before);
            toStdout(QCoreApplication::translate("PackVerify", "      agora: ") + c.after);
            break;
        }
    }
}

// The map made again as the pack made it: its company, period and actions.
// Its files go beside the copies, through the folder held: a signal or the
// watchdog removes them with the rest.
BatchOptions runAgain(const VerifyPlan &plan, const packfiles::SummaryMap &entry, const BatchMap &map)
{
    const QDir work(plan.hold->copies.path());
    BatchOptions batch;
    batch.map = map.name;
    batch.company = plan.summary.company.toDouble();
    batch.from = plan.summary.from;
    batch.to = plan.summary.to;
    batch.final = false;
    for (const packfiles::MapActions &recorded : plan.filters)
        if (recorded.map == entry.map)
            for (const packfiles::FilterAction &a : recorded.actions)
                batch.actions << batchAction(a);
    batch.pdf = work.filePath(packStem(map) + QStringLiteral(".pdf"));
    batch.csv = work.filePath(packStem(map) + QStringLiteral(".csv"));
    return batch;
}

// The filed rows, read from the copy made as they were hashed; null with
// *error when they cannot be.
std::unique_ptr<QFile> filedRows(const VerifyPlan &plan, const QString &csvName, QString *error)
{
    auto filed = std::make_unique<QFile>(plan.hold->copies.pathOf(copyName(csvName)));
    if (!plan.names.contains(csvName))
        *error = QCoreApplication::translate("PackVerify", "SHA256SUMS não o cobre");
    else if (!filed->open(QIODevice::ReadOnly))
        *error = platform::inUserLanguage(filed->errorString());
    return error->isEmpty() ? std::move(filed) : nullptr;
}

// The register's layout of a map of that pack name; null when it has none.
const registers::RegisterLayout *layoutOf(const QString &map)
{
    for (const registers::RegisterLayout &layout : registers::registerLayouts())
        if (layout.map == map)
            return &layout;
    return nullptr;
}

bool readWhole(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = platform::inUserLanguage(file.errorString());
        return false;
    }
    *bytes = file.readAll();
    return true;
}

// The register as filed (its copy, unpacked) and as the records stand now
// (its statement run with the parameters the map ran with again; none when
// the map has no rows now): the records added, removed or changed. A map
// filed without rows has no register of its own: every record it has now
// is new.
bool recordChanges(const VerifyPlan &plan, const registers::RegisterLayout &layout, const QString &name,
                   const QList<data::Param> *ranWith, const QString &kind, QList<registers::RecordChange> *changes, QString *error)
{
    QList<QStringList> now;
    if (ranWith) {
        try {
            FilingDatabase filing(plan.hostHandle);
            now = registers::readRegister(filing.database(), layout, *ranWith, kind);
        } catch (const std::exception &e) {
            *error = QString::fromUtf8(e.what()).replace(QLatin1Char('\n'), QLatin1Char(' '));
            return false;
        }
    }
    QList<QStringList> filed{now.value(0)};
    if (plan.names.contains(name)) {
        QByteArray packed;
        if (!filedFile(plan, name, &packed, error))
            return false;
        const QByteArray text = registers::gunzip(packed, error);
        if (!error->isEmpty() || !csv::read(text, &filed, error))
            return false;
    }
    if (now.isEmpty())
        now << filed.value(0);
    return registers::compareRegisters(layout, filed, now, changes, error);
}

// How many records a changed map names on standard output; the
// corrections hold them all.
constexpr int kRecordLines = 20;

QString figuresSaid(const registers::RecordChange &change)
{
    QStringList parts;
    for (const registers::RecordChange::Figure &f : change.figures) {
        const registers::FigureUnit unit = registers::figureUnit(f.column, true);
        const QString now = registers::screenNumber(f.now, unit.decimals);
        const QString filed = registers::screenNumber(f.filed, unit.decimals);
        switch (change.kind) {
        case registers::RecordChange::Altered:
            parts << QStringLiteral("%1 → %2 %3").arg(filed, now, unit.unit);
            break;
        case registers::RecordChange::Added:
            parts << QStringLiteral("%1 %2").arg(now, unit.unit);
            break;
        case registers::RecordChange::Removed:
            parts << QStringLiteral("%1 %2").arg(filed, unit.unit);
            break;
        }
    }
    return parts.join(QStringLiteral(", "));
}

// One line per record that changed, after the map's rows: the record as the
// clerk knows it, its values filed and now, and the map row it moves.
void printRecords(const QString &stem, const registers::RegisterLayout &layout, const QList<registers::RecordChange> &changes)
{
    for (qsizetype i = 0; i < changes.size() && i < kRecordLines; ++i) {
        const registers::RecordChange &c = changes.at(i);
        const QString name = registers::recordName(layout, c.header, c.record, true);
        const QString row = rowText(layout.keys, c.row);
        QString figures = figuresSaid(c);
        if (!c.countedFiled.isEmpty() || !c.countedNow.isEmpty())
            figures += (figures.isEmpty() ? QString() : QStringLiteral(", "))
                       + QStringLiteral("%1 %2 → %3").arg(layout.countedColumn, c.countedFiled, c.countedNow);
        switch (c.kind) {
        case registers::RecordChange::Altered:
            toStdout(QCoreApplication::translate("PackVerify", "%1: %2: %3, na linha %4").arg(stem, name, figures, row));
            break;
        case registers::RecordChange::Added:
            toStdout(figures.isEmpty()
                         ? QCoreApplication::translate("PackVerify", "%1: %2: registro incluído, na linha %3").arg(stem, name, row)
                         : QCoreApplication::translate("PackVerify", "%1: %2: registro incluído: %3, na linha %4").arg(stem, name, figures, row));
            break;
        case registers::RecordChange::Removed:
            toStdout(figures.isEmpty()
                         ? QCoreApplication::translate("PackVerify", "%1: %2: registro excluído, na linha %3").arg(stem, name, row)
                         : QCoreApplication::translate("PackVerify", "%1: %2: registro excluído: %3, na linha %4").arg(stem, name, figures, row));
            break;
        }
    }
    if (changes.size() > kRecordLines)
        toStdout(QCoreApplication::translate("PackVerify", "%1: e mais %2 registros (--corrections os lista todos)")
                     .arg(stem)
                     .arg(changes.size() - kRecordLines));
}

// After the rows of a changed map: the records that changed (when the pack
// filed its register, or filed no rows of it beside registers of others),
// and, asked for, its rows and records to correct. False, with a line
// saying why, when they cannot be read.
bool whatChanged(const VerifyPlan &plan, const packfiles::SummaryMap &entry, const QString &stem, const QString &nowCsv,
                 const QList<data::Param> *ranWith, const QString &kind, QList<MapCorrections> *corrections)
{
    const registers::RegisterLayout *layout = layoutOf(entry.map);
    const QString registerName = stem + QStringLiteral(".registros.csv.gz");
    bool anyRegister = false;
    for (const QString &name : plan.names)
        anyRegister = anyRegister || name.endsWith(QLatin1String(".registros.csv.gz"));
    const bool filedRows = packfiles::outcomeNamed(entry.outcome) == packfiles::Outcome::Printed;
    // The stock map's register is made from its sources' rows, whose own
    // records their maps' lines already name: its rows are compared alone.
    const bool withRecords =
        layout && !layout->fromMaps && (plan.names.contains(registerName) || (!filedRows && anyRegister));
    QList<registers::RecordChange> changes;
    if (QString error; withRecords && !recordChanges(plan, *layout, registerName, ranWith, kind, &changes, &error)) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: os registros não puderam ser comparados: %2").arg(stem, error));
        return false;
    }
    if (withRecords)
        printRecords(stem, *layout, changes);
    if (!corrections)
        return true;
    QByteArray filed;
    QByteArray now;
    QString error;
    const QString csvName = stem + QStringLiteral(".csv");
    if ((filedRows && !filedFile(plan, csvName, &filed, &error))
        || (QFileInfo::exists(nowCsv) && !readWhole(nowCsv, &now, &error))) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: as correções não puderam ser feitas: %2").arg(stem, error));
        return false;
    }
    MapCorrections map;
    map.stem = stem;
    map.map = entry.map;
    map.layout = withRecords ? layout : nullptr;
    if (!correctRows(layout, filed, now, &map.rows, &error)) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: as correções não puderam ser feitas: %2").arg(stem, error));
        return false;
    }
    if (layout)
        attachRecords(layout->keys, changes, &map.rows);
    *corrections << map;
    return true;
}

// Makes the map again and compares its rows with the filed ones, a line on
// standard output for what it found.
MapCheck checkMap(const VerifyPlan &plan, const packfiles::SummaryMap &entry, const BatchMap &map,
                  const std::function<QWidget *()> &openScreen, WindowAnswerer &answers, QList<MapCorrections> *corrections)
{
    const QString stem = packStem(map);
    const packfiles::Outcome outcome = packfiles::outcomeNamed(entry.outcome);
    const bool printed = outcome == packfiles::Outcome::Printed;
    if (!printed && outcome != packfiles::Outcome::NoRows) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: não arquivado (%2); não conferido").arg(stem, entry.outcome));
        return MapCheck::Skipped;
    }
    const QString csvName = stem + QStringLiteral(".csv");
    std::unique_ptr<QFile> filed;
    if (QString error; printed && !(filed = filedRows(plan, csvName, &error))) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: não foi possível ler %2: %3").arg(stem, csvName, error));
        return MapCheck::Failed;
    }
    const BatchOptions batch = runAgain(plan, entry, map);
    const BatchResult result = runOnNewScreen(openScreen, batch, answers);
    // What the comparison is done with goes at once: a large map's files
    // are not kept beside the next one's.
    const auto removeRun = qScopeGuard([&] {
        for (const QByteArray &name : {QFile::encodeName(stem + QStringLiteral(".pdf")), QFile::encodeName(csvName), copyName(csvName)})
            ::unlinkat(plan.hold->copies.fd(), name.constData(), 0);
    });
    std::unique_ptr<QFile> now;
    if (result.status == BatchPrinted) {
        now = std::make_unique<QFile>(batch.csv);
        if (!now->open(QIODevice::ReadOnly)) {
            toStdout(QCoreApplication::translate("PackVerify", "%1: não foi possível ler o mapa gerado de novo: %2").arg(stem, platform::inUserLanguage(now->errorString())));
            return MapCheck::Failed;
        }
    } else if (result.status != BatchNoRows) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: não pode ser gerado de novo: %2").arg(stem, result.message));
        return MapCheck::Failed;
    }
    packfiles::RowComparison diff;
    if (QString error; !packfiles::compareCsv(filed.get(), now.get(), plan.hold->copies.fd(), &diff, &error)) {
        toStdout(QCoreApplication::translate("PackVerify", "%1: não foi possível comparar %2 com o mapa gerado de novo: %3").arg(stem, csvName, error));
        return MapCheck::Failed;
    }
    if (!diff.unchanged()) {
        printChanges(stem, diff);
        return whatChanged(plan, entry, stem, batch.csv, result.status == BatchPrinted ? &result.parameters : nullptr, result.kind,
                           corrections)
                   ? MapCheck::Changed
                   : MapCheck::Failed;
    }
    const qint64 rows = diff.filedRows;
    toStdout(rows == 1 ? QCoreApplication::translate("PackVerify", "%1: sem alteração (1 linha)").arg(stem)
                       : QCoreApplication::translate("PackVerify", "%1: sem alteração (%2 linhas)").arg(stem).arg(rows));
    return MapCheck::Unchanged;
}

} // namespace

namespace {

// The corrections of the maps that changed (none: the pack is unchanged),
// beside the pack, never in it.
bool writeCorrectionsOf(const VerifyPlan &plan, const QList<MapCorrections> &maps)
{
    CorrectionsDocument document;
    document.dir = plan.dir;
    document.company = plan.summary.company;
    document.from = plan.summary.from;
    document.to = plan.summary.to;
    document.maps = maps;
    QString sif;
    try {
        FilingDatabase filing(plan.hostHandle);
        readPlant(&filing.database(), plan.summary.company.toDouble(), &document.plant, &sif);
    } catch (const std::exception &) {
        // The plant's name is a courtesy of the heading: its code will do.
        document.plant = plan.summary.company;
    }
    QString error;
    if (!writeCorrections(document, plan.corrections, plan.hold->dir.fd(), &error)) {
        toStderr(error);
        return false;
    }
    toStderr(QCoreApplication::translate("PackVerify", "correções: %1 e %2").arg(plan.corrections, correctionsCsvPath(plan.corrections)));
    return true;
}

} // namespace

bool filedFile(const VerifyPlan &plan, const QString &name, QByteArray *bytes, QString *error)
{
    if (!plan.hold || !plan.names.contains(name)) {
        *error = QCoreApplication::translate("PackVerify", "SHA256SUMS não o cobre");
        return false;
    }
    return readWhole(plan.hold->copies.pathOf(copyName(name)), bytes, error);
}

int runMapAgain(const VerifyPlan &plan, const QString &mapName, const std::function<QWidget *()> &openScreen,
                WindowAnswerer &answers, QByteArray *csv, QString *message, QList<data::Param> *parameters, QString *kind)
{
    csv->clear();
    const BatchMap *map = batchMapNamed(mapName);
    if (!map || !plan.hold) {
        *message = QCoreApplication::translate("PackVerify", "%1: não é um mapa").arg(mapName);
        return BatchFailed;
    }
    packfiles::SummaryMap entry;
    entry.map = mapName;
    const BatchOptions batch = runAgain(plan, entry, *map);
    const BatchResult result = runOnNewScreen(openScreen, batch, answers);
    const QString stem = packStem(*map);
    const auto removeRun = qScopeGuard([&] {
        for (const QByteArray &name : {QFile::encodeName(stem + QStringLiteral(".pdf")), QFile::encodeName(stem + QStringLiteral(".csv"))})
            ::unlinkat(plan.hold->copies.fd(), name.constData(), 0);
    });
    *message = result.message;
    if (result.status != BatchPrinted)
        return result.status;
    if (parameters)
        *parameters = result.parameters;
    if (kind)
        *kind = result.kind;
    QFile now(batch.csv);
    if (!now.open(QIODevice::ReadOnly)) {
        *message = platform::inUserLanguage(now.errorString());
        return BatchFailed;
    }
    *csv = now.readAll();
    return BatchPrinted;
}

int verifyPack(const VerifyPlan &plan, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers)
{
    if (!plan.hold) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: o pacote não foi lido").arg(plan.dir));
        return BatchFailed;
    }
    QElapsedTimer clock;
    clock.start();
    if (!packRegistered(plan))
        return BatchFailed;
    holdForTests("KOVRA_VERIFY_HOLD");
    // The maps run again as the pack ran them: the stock map takes its
    // sources' rows from the maps just made, as it did in the pack.
    qApp->setProperty("kovraReuseSourceRows", true);
    const auto reuseOff = qScopeGuard([] { qApp->setProperty("kovraReuseSourceRows", false); });
    // With KOVRA_TIMINGS=1, the verify's own time, as the pack's lines give
    // the maps' (the start-up and the connection left out).
    const auto timings = qScopeGuard([&] {
        if (qEnvironmentVariableIntValue("KOVRA_TIMINGS") > 0)
            toStderr(QStringLiteral("verify timings: sums %1 s, maps %2 s, total %3 s")
                         .arg(QString::number(plan.preparedNs / 1e9, 'f', 3), QString::number(clock.nsecsElapsed() / 1e9, 'f', 3),
                              QString::number((plan.preparedNs + clock.nsecsElapsed()) / 1e9, 'f', 3)));
    });
    bool failed = false;
    bool changed = false;
    int compared = 0;
    QList<MapCorrections> corrections;
    for (const packfiles::SummaryMap &entry : plan.summary.maps) {
        // A line of the summary that is no map (a later file of the pack)
        // is covered by the sums alone.
        const BatchMap *map = batchMapNamed(entry.map);
        if (!map) {
            toStdout(QCoreApplication::translate("PackVerify", "%1: não é um mapa; coberto apenas pelas somas").arg(entry.map));
            continue;
        }
        const MapCheck check = checkMap(plan, entry, *map, openScreen, answers, plan.corrections.isEmpty() ? nullptr : &corrections);
        failed = failed || check == MapCheck::Failed;
        changed = changed || check == MapCheck::Changed;
        compared += check == MapCheck::Unchanged || check == MapCheck::Changed ? 1 : 0;
    }
    if (failed || compared == 0) {
        if (compared == 0)
            toStdout(QCoreApplication::translate("PackVerify", "%1: nenhum mapa foi conferido: nenhum foi impresso nem ficou sem movimento no pacote")
                         .arg(plan.dir));
        // Half a list of corrections would read as the whole of them.
        if (!plan.corrections.isEmpty())
            toStderr(QCoreApplication::translate("PackVerify", "%1: não gravado: a conferência não chegou ao fim").arg(plan.corrections));
        return BatchFailed;
    }
    if (!plan.corrections.isEmpty() && !writeCorrectionsOf(plan, corrections))
        return BatchFailed;
    return changed ? kRecordsChanged : BatchPrinted;
}

} // namespace kovra::host
