#include "OutputFiles.h"
#include "SystemErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kovra::host::OutputFiles {

namespace {

// Plain buffers: the signal handler may only read them.
constexpr std::size_t kMax = 4096;
char pdfFinal[kMax];
char pdfTemp[kMax];
char pdfPart[kMax];
char csvFinal[kMax];
char csvTemp[kMax];
char stagingFolder[kMax];
QString pdfShown;
QString csvShown;

void store(char *buffer, const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (std::size_t(bytes.size()) >= kMax)
        throw std::runtime_error("path too long: " + path.toStdString());
    std::memcpy(buffer, bytes.constData(), bytes.size());
    buffer[bytes.size()] = '\0';
}

QString temporaryOf(const QString &target)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp").arg(info.fileName()).arg(::getpid()));
}

// The print path of the report engine writes a file F first as ".<name>.part"
// beside it and renames it when the painter has finished.
QString partOf(const QString &target)
{
    const QFileInfo info(target);
    return info.absoluteDir().filePath(QStringLiteral(".%1.part").arg(info.fileName()));
}

QString systemError(int number)
{
    return platform::systemErrorText(number);
}

QString cannotWrite(const QString &file, const QString &why)
{
    return QCoreApplication::translate("OutputFiles", "não foi possível gravar %1: %2").arg(file, why);
}

// Empties and removes a folder of plain files with system calls only.
void removeFolder(const char *path) noexcept
{
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(8) char buffer[8192];
    // Entries removed while the listing is read may shift it: read it again
    // until a pass removes nothing.
    for (int pass = 0; pass < 8; ++pass) {
        bool removed = false;
        ::lseek(fd, 0, SEEK_SET);
        for (;;) {
            const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (long at = 0; at < got;) {
                struct Entry {
                    std::uint64_t ino;
                    std::int64_t off;
                    unsigned short reclen;
                    unsigned char type;
                    char name[1];
                };
                const auto *entry = reinterpret_cast<const Entry *>(buffer + at);
                at += entry->reclen;
                if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0)
                    continue;
                if (::unlinkat(fd, entry->name, 0) == 0)
                    removed = true;
            }
        }
        if (!removed)
            break;
    }
    ::close(fd);
    ::rmdir(path);
}

// Read by the signal handler only.
char interruptedMessage[256] = "interrompido: nenhum arquivo gravado\n";

extern "C" void onSignal(int signal)
{
    if (deferred(signal))
        return;
    removeOnExit();
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, interruptedMessage, std::strlen(interruptedMessage));
    ::_exit(signal == SIGINT ? kInterruptedStatus : 1);
}

} // namespace

bool writeChecked(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = platform::inUserLanguage(file.errorString());
        return false;
    }
    // QFile buffers: a full disk or a file-size limit may only show at the
    // flush, or at the close.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    if (written)
        file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        *error = platform::inUserLanguage(file.errorString());
        file.close();
        file.remove();
        return false;
    }
    return true;
}

void prepare(const QString &pdf, const QString &csv, const QString &shownPdf, const QString &shownCsv)
{
    discard();
    store(pdfFinal, pdf);
    store(pdfTemp, pdf.isEmpty() ? QString() : temporaryOf(pdf));
    store(pdfPart, pdf.isEmpty() ? QString() : partOf(temporaryOf(pdf)));
    store(csvFinal, csv);
    store(csvTemp, csv.isEmpty() ? QString() : temporaryOf(csv));
    pdfShown = shownPdf.isEmpty() ? pdf : shownPdf;
    csvShown = shownCsv.isEmpty() ? csv : shownCsv;
}

bool writable(QString *error)
{
    const std::pair<const char *, const QString *> files[] = {{pdfTemp, &pdfShown}, {csvTemp, &csvShown}};
    for (const auto &[temporary, shown] : files) {
        if (!temporary[0])
            continue;
        QFile probe(QFile::decodeName(temporary));
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = cannotWrite(*shown, platform::inUserLanguage(probe.errorString()));
            return false;
        }
        probe.remove();
    }
    return true;
}

QString pdfTemporary()
{
    return QFile::decodeName(pdfTemp);
}

QString csvTemporary()
{
    return QFile::decodeName(csvTemp);
}

bool pdfComplete(QString *error)
{
    QFile file(pdfTemporary());
    if (!file.open(QIODevice::ReadOnly)) {
        *error = platform::inUserLanguage(file.errorString());
        return false;
    }
    const qint64 size = file.size();
    if (size < 32 || !file.seek(size - 32)) {
        *error = QCoreApplication::translate("OutputFiles", "o PDF não foi gravado inteiro");
        return false;
    }
    if (!file.read(32).contains("%%EOF")) {
        *error = QCoreApplication::translate("OutputFiles", "o PDF não foi gravado inteiro (o disco está cheio?)");
        return false;
    }
    return true;
}

bool commit(QString *error, bool final)
{
    SignalsHeld held;
    struct Move {
        const char *from;
        const char *to;
        const QString *shown;
    };
    const Move moves[] = {{pdfTemp, pdfFinal, &pdfShown}, {csvTemp, csvFinal, &csvShown}};
    auto fail = [&](const QString &file, const QString &why) {
        *error = cannotWrite(file, why);
        discard();
        return false;
    };
    // A folder at a target's name would refuse the rename: found before any
    // file moves.
    for (const Move &move : moves) {
        struct stat target {};
        if (move.from[0] && ::stat(move.to, &target) == 0 && S_ISDIR(target.st_mode))
            return fail(*move.shown, systemError(EISDIR));
    }
    // The earlier PDF stays reachable under a hidden name until the CSV is in
    // place too.
    QByteArray keptPdf;
    bool pdfMoved = false;
    if (pdfTemp[0] && csvTemp[0]) {
        keptPdf = QFile::encodeName(temporaryOf(QFile::decodeName(pdfFinal)) + QStringLiteral(".old"));
        ::unlink(keptPdf.constData());
        if (::link(pdfFinal, keptPdf.constData()) != 0) {
            if (errno != ENOENT)
                return fail(pdfShown, systemError(errno));
            keptPdf.clear();
        }
    }
    for (const Move &move : moves) {
        if (!move.from[0])
            continue;
        if (std::rename(move.from, move.to) != 0) {
            const int why = errno;
            if (pdfMoved) {
                // Back as it was: the earlier PDF, or none.
                if (!keptPdf.isEmpty())
                    std::rename(keptPdf.constData(), pdfFinal);
                else
                    ::unlink(pdfFinal);
                keptPdf.clear();
            }
            if (!keptPdf.isEmpty())
                ::unlink(keptPdf.constData());
            return fail(*move.shown, systemError(why));
        }
        if (move.from == pdfTemp)
            pdfMoved = true;
        // Renamed: nothing left to clean up under that name.
        const_cast<char *>(move.from)[0] = '\0';
    }
    if (!keptPdf.isEmpty())
        ::unlink(keptPdf.constData());
    pdfPart[0] = '\0';
    if (final)
        held.settle();
    return true;
}

void discard()
{
    for (const char *path : {pdfTemp, pdfPart, csvTemp})
        if (path[0])
            ::unlink(path);
    pdfTemp[0] = pdfPart[0] = csvTemp[0] = '\0';
}

void setStagingFolder(const QString &path)
{
    const SignalsHeld held;
    store(stagingFolder, path);
}

void removeOnExit() noexcept
{
    for (const char *path : {pdfTemp, pdfPart, csvTemp})
        if (path[0])
            ::unlink(path);
    if (stagingFolder[0])
        removeFolder(stagingFolder);
}

namespace {

// Held signals are noted and raised again when the last hold ends. A flag,
// not a signal mask: a mask holds signals for one thread only, and the
// process's signals go to any thread that does not hold them.
volatile std::sig_atomic_t holds = 0;
volatile std::sig_atomic_t pending = 0;

} // namespace

bool deferred(int signal) noexcept
{
    if (holds == 0)
        return false;
    pending = signal;
    return true;
}

SignalsHeld::SignalsHeld()
{
    holds = holds + 1;
}

void SignalsHeld::settle()
{
    settled_ = true;
}

SignalsHeld::~SignalsHeld()
{
    if (settled_) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGALRM})
            std::signal(signal, SIG_IGN);
        pending = 0;
    }
    holds = holds - 1;
    if (holds == 0 && pending != 0) {
        const int signal = pending;
        pending = 0;
        std::raise(signal);
    }
}

void installSignalCleanup()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // One handler at a time: a second signal waits for the first to end the
    // program.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGALRM})
        sigaddset(&action.sa_mask, signal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

void translateSignalMessage()
{
    const QByteArray text =
        (QCoreApplication::translate("OutputFiles", "interrompido: nenhum arquivo gravado") + QLatin1Char('\n')).toLocal8Bit();
    // Held while the text changes, so that a signal never prints half of it.
    sigset_t held, before;
    sigemptyset(&held);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGALRM})
        sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &before);
    const std::size_t size = std::min<std::size_t>(text.size(), sizeof interruptedMessage - 1);
    std::memcpy(interruptedMessage, text.constData(), size);
    interruptedMessage[size] = '\0';
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

} // namespace kovra::host::OutputFiles
