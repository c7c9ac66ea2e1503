/*
 * Checks a filed pack in two stages: first that its files still match the digests stored with it,
 * then that running its maps again gives the same rows. prepareVerify must come first: it compares
 * the digests, parses the summary and fills the VerifyPlan, and only its BatchPrinted result
 * leaves a plan complete enough for verifyPack. verifyPack then reruns the printed and empty maps
 * through runOnNewScreen into a scratch folder and compares CSV rows. packSums is the writing
 * side, called by runPack, and shares fileDigest with prepareVerify so that both compute digests
 * alike.
 */
#include "PackVerify.h"
#include "SystemErrors.h"

#include "Csv.h"
#include "SafeFiles.h"

#include "OutputFiles.h"
#include "PackRun.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace kovra::host {

namespace {

using packfiles::Sum;

void toStderr(const QString &text)
{
    // The text goes in as an argument, not as the format, so a percent sign in a file name or a
    // database message is printed as it is.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Carries the findings, one line per file, map or row; the reasons a check could not go on go to
// standard error.
void toStdout(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    // Flushed line by line because the watchdog ends the program with _exit, which drops whatever
    // stdio still buffers; the maps already compared stay reported.
    std::fflush(stdout);
}

// The digest of a regular file of the folder (never a link's target: the
// pack writes none); empty with *error otherwise.
QByteArray fileDigest(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone counts as not existing; the extra
    // isSymLink() in the message reports it as an irregular file rather than an absent one.
    if (info.isSymLink() || !info.isFile()) {
        *error = info.exists() || info.isSymLink() ? QCoreApplication::translate("PackVerify", "não é um arquivo comum") : QCoreApplication::translate("PackVerify", "ausente");
        return {};
    }
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads to the end of the file and returns false on a read error, so a file read only
    // in part gives no digest.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        *error = platform::inUserLanguage(file.errorString());
        return {};
    }
    // Lowercase hex, 64 characters even for an empty file, so an empty result can only mean
    // failure and callers test just that.
    return hash.result().toHex();
}

// At most this many bytes of a pack's own text file are read: a summary
// or a sums file is a few lines.
constexpr qint64 kTextLimit = 1 << 20;

bool readSmall(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = platform::inUserLanguage(file.errorString());
        return false;
    }
    *bytes = file.read(kTextLimit + 1);
    // One byte more than the limit was asked for, which tells a file that just fits from one that
    // is too long: 1048576 bytes pass, 1048577 are refused rather than cut short.
    if (bytes->size() > kTextLimit) {
        *error = QCoreApplication::translate("PackVerify", "maior do que um arquivo do próprio pacote pode ser");
        return false;
    }
    return true;
}

} // namespace

// Stops at the first file that cannot be digested; *sums then holds only the files before it and
// must not be written out.
bool packSums(const QString &folder, QList<Sum> *sums, QString *error)
{
    sums->clear();
    const QDir dir(folder);
    // Sorted by name, so the same files give the same list each time. A link to a file is listed
    // too, and fileDigest then fails the whole call.
    for (const QString &name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        // The sums file cannot hold its own digest.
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

// BatchRefused means the folder cannot be checked as a pack, BatchFailed that a listed file is
// missing, unreadable or altered, and BatchPrinted that verifyPack may go on. Names are appended
// to the plan, so it should arrive empty.
int prepareVerify(const QString &dir, VerifyPlan *plan)
{
    plan->dir = dir;
    const QDir folder(dir);
    const QString sumsPath = folder.filePath(QString::fromLatin1(packfiles::kSumsName));
    if (!QFileInfo(dir).isDir()) {
        toStderr(QCoreApplication::translate("PackVerify", "%1 não é uma pasta").arg(dir));
        return BatchRefused;
    }
    if (!QFileInfo::exists(sumsPath)) {
        toStderr(QCoreApplication::translate("PackVerify", "%1 não tem SHA256SUMS: não é um pacote completo desta versão (um pacote de uma versão anterior, "
                            "ou um que nunca foi concluído) e não pode ser conferido; gere o pacote de novo para arquivar "
                            "um que possa ser conferido")
                     .arg(dir));
        return BatchRefused;
    }
    QByteArray bytes;
    QString error;
    QList<Sum> sums;
    if (!readSmall(sumsPath, &bytes, &error) || !packfiles::parseSums(bytes, &sums, &error)) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: não pode ser lido como arquivo de somas: %2").arg(sumsPath, error));
        return BatchRefused;
    }
    // Problems are collected instead of stopping at the first, so one run names every listed file
    // that is missing or changed.
    QStringList bad;
    for (const Sum &sum : sums) {
        QString why;
        const QByteArray digest = fileDigest(folder.filePath(sum.name), &why);
        if (digest.isEmpty())
            bad << QCoreApplication::translate("PackVerify", "%1: %2").arg(folder.filePath(sum.name), why);
        else if (digest != sum.digest)
            bad << QCoreApplication::translate("PackVerify", "%1: alterado desde que o pacote foi arquivado").arg(folder.filePath(sum.name));
        plan->names << sum.name;
    }
    if (!bad.isEmpty()) {
        for (const QString &line : bad)
            toStdout(line);
        toStderr(QCoreApplication::translate("PackVerify", "%1: %2 arquivo(s) do pacote alterado(s) ou ausente(s)").arg(dir).arg(bad.size()));
        return BatchFailed;
    }
    const QString summaryName = QString::fromLatin1(kPackSummary);
    // The summary decides which maps are run again and with what company and dates, so it has to
    // be covered by the sums before it is parsed.
    if (!plan->names.contains(summaryName)) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: SHA256SUMS não cobre %2").arg(dir, summaryName));
        return BatchRefused;
    }
    if (!readSmall(folder.filePath(summaryName), &bytes, &error) || !packfiles::parseSummary(bytes, &plan->summary, &error)) {
        toStderr(QCoreApplication::translate("PackVerify", "%1: não pode ser lido como o resumo do pacote: %2").arg(folder.filePath(summaryName), error));
        return BatchRefused;
    }
    return BatchPrinted;
}

// Needs a plan for which prepareVerify returned BatchPrinted. A map that cannot be read or run
// again is reported and the loop goes on, so one bad map does not hide the results of the others.
int verifyPack(const VerifyPlan &plan, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers)
{
    // Its destructor deletes the folder with the maps run again, on the early returns as well.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        toStderr(QCoreApplication::translate("PackVerify", "não foi possível criar uma pasta temporária: %1").arg(platform::inUserLanguage(scratch.errorString())));
        return BatchFailed;
    }
    // A signal or the watchdog removes the maps run again with the rest;
    // they are written through the folder held.
    QString problem;
    QByteArray scratchName;
    const platform::files::Folder scratchParent = platform::files::Folder::openParent(scratch.path(), &scratchName, &problem);
    const platform::files::Folder held = platform::files::Folder::open(scratch.path(), &problem);
    if (!scratchParent.isOpen() || !held.isOpen()) {
        toStderr(QCoreApplication::translate("PackVerify", "não foi possível criar uma pasta temporária: %1").arg(problem));
        return BatchFailed;
    }
    OutputFiles::setStagingFolder(scratchParent.fd(), held.fd(), scratchName);
    const QDir folder(plan.dir);
    const QDir work(held.path());
    bool failed = false;
    bool changed = false;
    for (const packfiles::SummaryMap &entry : plan.summary.maps) {
        const BatchMap *map = batchMapNamed(entry.map);
        // A line of the summary that is no map (a later file of the pack)
        // is covered by the sums alone.
        if (!map) {
            toStdout(QCoreApplication::translate("PackVerify", "%1: não é um mapa; coberto apenas pelas somas").arg(entry.map));
            continue;
        }
        const QString stem = packStem(*map);
        // Only printed and empty maps have a result to compare. A refused one was filed without
        // files, so it is reported and skipped without counting as a failure.
        const packfiles::Outcome outcome = packfiles::outcomeNamed(entry.outcome);
        const bool printed = outcome == packfiles::Outcome::Printed;
        if (!printed && outcome != packfiles::Outcome::NoRows) {
            toStdout(QCoreApplication::translate("PackVerify", "%1: não arquivado (%2); não conferido").arg(stem, entry.outcome));
            continue;
        }
        const QString csvName = stem + QStringLiteral(".csv");
        // Stays empty for a map filed with no rows, so anything it prints now shows up as a
        // difference.
        QList<QStringList> filed;
        if (printed) {
            QString error;
            QFile file(folder.filePath(csvName));
            // The three ways of failing share one string, and an empty error afterwards means the
            // filed rows were read.
            if (!plan.names.contains(csvName)) {
                error = QCoreApplication::translate("PackVerify", "SHA256SUMS não o cobre");
            } else if (!file.open(QIODevice::ReadOnly)) {
                error = platform::inUserLanguage(file.errorString());
            } else {
                kovra::csv::read(file.readAll(), &filed, &error);
            }
            if (!error.isEmpty()) {
                toStdout(QCoreApplication::translate("PackVerify", "%1: não foi possível ler %2: %3").arg(stem, csvName, error));
                failed = true;
                continue;
            }
        }
        BatchOptions batch;
        batch.map = map->name;
        // runPack wrote the company as text without decimals, so "1" comes back as 1.0. Company
        // and dates come from the filed summary, to repeat the run that was filed.
        batch.company = plan.summary.company.toDouble();
        batch.from = plan.summary.from;
        batch.to = plan.summary.to;
        batch.final = false;
        batch.pdf = work.filePath(stem + QStringLiteral(".pdf"));
        batch.csv = work.filePath(csvName);
        const BatchResult result = runOnNewScreen(openScreen, batch, answers);
        QList<QStringList> now;
        if (result.status == BatchPrinted) {
            QFile file(batch.csv);
            QString error;
            // When open fails, csv::read is not reached and error is still empty, so the message
            // falls back on the file's own error text.
            if (!file.open(QIODevice::ReadOnly) || !kovra::csv::read(file.readAll(), &now, &error)) {
                toStdout(QCoreApplication::translate("PackVerify", "%1: não foi possível ler o mapa gerado de novo: %2").arg(stem, error.isEmpty() ? platform::inUserLanguage(file.errorString()) : error));
                failed = true;
                continue;
            }
        } else if (result.status != BatchNoRows) {
            toStdout(QCoreApplication::translate("PackVerify", "%1: não pode ser gerado de novo: %2").arg(stem, result.message));
            failed = true;
            continue;
        }
        const packfiles::RowComparison diff = packfiles::compareRows(filed, now);
        if (diff.unchanged()) {
            // The first record is the header: 4 records read are 3 rows, and 2 give the singular
            // message. An empty map has no header either, and max keeps its count at 0 instead of
            // -1.
            const qsizetype rows = std::max<qsizetype>(0, filed.size() - 1);
            toStdout(rows == 1 ? QCoreApplication::translate("PackVerify", "%1: sem alteração (1 linha)").arg(stem)
                               : QCoreApplication::translate("PackVerify", "%1: sem alteração (%2 linhas)").arg(stem).arg(rows));
            continue;
        }
        changed = true;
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
    // Cleared while scratchParent and held still exist, because the registration was made with
    // their descriptors.
    OutputFiles::clearStagingFolder();
    // A failure outranks a change: with one map altered and another unreadable the status is
    // BatchFailed, as the comparison is not complete. kRecordsChanged therefore means that each
    // map that was run again could be compared.
    if (failed)
        return BatchFailed;
    return changed ? kRecordsChanged : BatchPrinted;
}

} // namespace kovra::host
