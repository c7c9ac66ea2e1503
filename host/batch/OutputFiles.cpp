#include "OutputFiles.h"
#include "SystemErrors.h"

#include "SafeFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovra::host::OutputFiles {

namespace files = platform::files;

namespace {

// One target of the run: its folder held open, its name there, and the
// temporary that takes the name at the commit.
struct Target {
    QString shown;            // as messages name it
    QString path;             // as given
    files::Folder folder;
    QByteArray name;
    files::NewFile temporary; // made by writable()
    bool active() const { return !path.isEmpty(); }
    void clear()
    {
        temporary.discard();
        folder = files::Folder();
        path.clear();
        name.clear();
    }
};
Target pdf;
Target csv;

// The staging folder the handlers remove: plain values, read by them only.
volatile int stagingParent = -1;
volatile int stagingFd = -1;
char stagingName[files::kNameMax + 1];

QString cannotWrite(const QString &file, const QString &why)
{
    return QCoreApplication::translate("OutputFiles", "não foi possível gravar %1: %2").arg(file, why);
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
    return files::writeWhole(path, bytes, error);
}

void prepare(const QString &pdfPath, const QString &csvPath, const QString &shownPdf, const QString &shownCsv)
{
    discard();
    pdf.path = pdfPath;
    csv.path = csvPath;
    pdf.shown = shownPdf.isEmpty() ? pdfPath : shownPdf;
    csv.shown = shownCsv.isEmpty() ? csvPath : shownCsv;
}

bool writable(QString *error)
{
    for (Target *target : {&pdf, &csv}) {
        if (!target->active())
            continue;
        QString why;
        target->folder = files::Folder::openParent(target->path, &target->name, &why);
        if (!target->folder.isOpen() || !target->temporary.create(target->folder.fd(), target->name, &why)) {
            *error = cannotWrite(target->shown, why);
            discard();
            return false;
        }
    }
    return true;
}

QString pdfTemporary()
{
    return pdf.active() && !pdf.temporary.name().isEmpty() ? pdf.folder.pathOf(pdf.temporary.name()) : QString();
}

QString csvTemporary()
{
    return csv.active() && !csv.temporary.name().isEmpty() ? csv.folder.pathOf(csv.temporary.name()) : QString();
}

bool pdfComplete(QString *error)
{
    // The temporary's name in its folder, never through a link.
    const int fd = pdf.temporary.name().isEmpty()
                       ? -1
                       : ::openat(pdf.folder.fd(), pdf.temporary.name().constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = files::systemError(pdf.temporary.name().isEmpty() ? ENOENT : errno);
        return false;
    }
    struct stat st {};
    char tail[32] = {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool read = regular && st.st_size >= off_t(sizeof tail)
                      && ::pread(fd, tail, sizeof tail, st.st_size - off_t(sizeof tail)) == off_t(sizeof tail);
    ::close(fd);
    if (!read) {
        *error = QCoreApplication::translate("OutputFiles", "o PDF não foi gravado inteiro");
        return false;
    }
    if (!QByteArray(tail, sizeof tail).contains("%%EOF")) {
        *error = QCoreApplication::translate("OutputFiles", "o PDF não foi gravado inteiro (o disco está cheio?)");
        return false;
    }
    return true;
}

bool commit(QString *error, bool final)
{
    SignalsHeld held;
    auto fail = [&](const QString &file, const QString &why) {
        *error = cannotWrite(file, why);
        discard();
        return false;
    };
    // A target that became a folder, a device or a FIFO would refuse the
    // rename or be replaced by it: found before any file moves.
    for (const Target *target : {&pdf, &csv}) {
        if (!target->active())
            continue;
        if (const QString problem = files::targetProblem(target->folder.fd(), target->name); !problem.isEmpty())
            return fail(target->shown, problem);
    }
    // The earlier PDF stays reachable under a hidden name of its own until
    // the CSV is in place too.
    QByteArray keptPdf;
    if (pdf.active() && csv.active()) {
        for (int attempt = 0; attempt < 100 && keptPdf.isEmpty(); ++attempt) {
            const QByteArray name = files::temporaryName(pdf.name);
            if (::linkat(pdf.folder.fd(), pdf.name.constData(), pdf.folder.fd(), name.constData(), 0) == 0)
                keptPdf = name;
            else if (errno == ENOENT)
                break;
            else if (errno != EEXIST)
                return fail(pdf.shown, files::systemError(errno));
        }
    }
    bool pdfMoved = false;
    for (Target *target : {&pdf, &csv}) {
        if (!target->active())
            continue;
        const int folder = target->folder.fd();
        if (::renameat(folder, target->temporary.name().constData(), folder, target->name.constData()) != 0) {
            const int why = errno;
            if (pdfMoved) {
                // Back as it was: the earlier PDF, or none.
                if (!keptPdf.isEmpty())
                    ::renameat(pdf.folder.fd(), keptPdf.constData(), pdf.folder.fd(), pdf.name.constData());
                else
                    ::unlinkat(pdf.folder.fd(), pdf.name.constData(), 0);
                keptPdf.clear();
            }
            if (!keptPdf.isEmpty())
                ::unlinkat(pdf.folder.fd(), keptPdf.constData(), 0);
            return fail(target->shown, files::systemError(why));
        }
        // Renamed: nothing left to clean up under that name.
        target->temporary.keep();
        if (target == &pdf)
            pdfMoved = true;
    }
    if (!keptPdf.isEmpty())
        ::unlinkat(pdf.folder.fd(), keptPdf.constData(), 0);
    // The new names on disk too.
    for (Target *target : {&pdf, &csv}) {
        if (!target->active())
            continue;
        QString why;
        if (!target->folder.sync(&why)) {
            *error = cannotWrite(target->shown, why);
            discard();
            return false;
        }
    }
    discard();
    if (final)
        held.settle();
    return true;
}

void discard()
{
    pdf.clear();
    csv.clear();
}

void setStagingFolder(int parentFd, int fd, const QByteArray &name)
{
    const SignalsHeld held;
    const qsizetype size = std::min<qsizetype>(name.size(), files::kNameMax);
    std::memcpy(stagingName, name.constData(), size_t(size));
    stagingName[size] = '\0';
    stagingParent = parentFd;
    stagingFd = fd;
}

void clearStagingFolder()
{
    const SignalsHeld held;
    stagingFd = -1;
    stagingParent = -1;
}

void removeOnExit() noexcept
{
    files::removeTemporaries();
    if (stagingFd >= 0)
        files::removeStaging(stagingParent, stagingFd, stagingName);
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
