#include "OutputFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstring>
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

void removeAll() noexcept
{
    for (const char *path : {pdfTemp, pdfPart, csvTemp})
        if (path[0])
            ::unlink(path);
}

extern "C" void onSignal(int signal)
{
    removeAll();
    const char text[] = "interrupted: no file written\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(signal == SIGINT ? 130 : 1);
}

} // namespace

void prepare(const QString &pdf, const QString &csv)
{
    discard();
    store(pdfFinal, pdf);
    store(pdfTemp, pdf.isEmpty() ? QString() : temporaryOf(pdf));
    store(pdfPart, pdf.isEmpty() ? QString() : partOf(temporaryOf(pdf)));
    store(csvFinal, csv);
    store(csvTemp, csv.isEmpty() ? QString() : temporaryOf(csv));
}

bool writable(QString *error)
{
    const std::pair<const char *, const char *> files[] = {{pdfTemp, pdfFinal}, {csvTemp, csvFinal}};
    for (const auto &[temporary, target] : files) {
        if (!temporary[0])
            continue;
        QFile probe(QFile::decodeName(temporary));
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("cannot write %1: %2").arg(QFile::decodeName(target), probe.errorString());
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
        *error = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    if (size < 32 || !file.seek(size - 32)) {
        *error = QStringLiteral("the PDF was not written whole");
        return false;
    }
    if (!file.read(32).contains("%%EOF")) {
        *error = QStringLiteral("the PDF was not written whole (is the disk full?)");
        return false;
    }
    return true;
}

bool commit(QString *error)
{
    const std::pair<const char *, const char *> moves[] = {{pdfTemp, pdfFinal}, {csvTemp, csvFinal}};
    for (const auto &[from, to] : moves) {
        if (!from[0])
            continue;
        if (std::rename(from, to) != 0) {
            *error = QStringLiteral("cannot write %1: %2").arg(QFile::decodeName(to), QString::fromLocal8Bit(std::strerror(errno)));
            discard();
            return false;
        }
        // Renamed: nothing left to clean up under that name.
        const_cast<char *>(from)[0] = '\0';
    }
    return true;
}

void discard()
{
    removeAll();
    pdfTemp[0] = pdfPart[0] = csvTemp[0] = '\0';
}

void installSignalCleanup()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace kovra::host::OutputFiles
