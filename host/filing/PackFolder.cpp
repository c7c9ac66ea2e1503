#include "PackFolder.h"
#include "SystemErrors.h"

#include "OutputFiles.h"
#include "PackFiles.h"
#include "PackRegister.h"
#include "PackRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovra::host {

namespace files = platform::files;

namespace {

void toStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString cannotWrite(const QString &what, const QString &why)
{
    return QCoreApplication::translate("PackRun", "não foi possível gravar %1: %2").arg(what, why);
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


void holdForTests(const char *variable)
{
    const QByteArray fifo = qgetenv(variable);
    if (fifo.isEmpty())
        return;
    const int fd = ::open(fifo.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char byte = 0;
    [[maybe_unused]] const auto got = ::read(fd, &byte, 1);
    ::close(fd);
}

PackStaging::~PackStaging()
{
    if (!staging_.name().isEmpty()) {
        OutputFiles::clearStagingFolder();
        staging_.remove();
    }
}

bool PackStaging::create(const QString &target, QString *error)
{
    target_ = target;
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        *error = QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1").arg(QFileInfo(target).absolutePath());
        return false;
    }
    QString why;
    parent_ = files::Folder::openParent(target, &targetName_, &why);
    if (!parent_.isOpen()) {
        *error = cannotWrite(target, why);
        return false;
    }
    mounted_ = files::Folder(::openat(parent_.fd(), targetName_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat parentStat {}, targetStat {};
    if (mounted_.isOpen()
        && !(::fstat(parent_.fd(), &parentStat) == 0 && ::fstat(mounted_.fd(), &targetStat) == 0
             && parentStat.st_dev != targetStat.st_dev))
        mounted_ = files::Folder();
    const int stagingParent = mounted_.isOpen() ? mounted_.fd() : parent_.fd();
    const QString stagingParentShown = mounted_.isOpen() ? target : QFileInfo(target).absolutePath();
    const QByteArray prefix = files::stagingPrefix(targetName_, QByteArrayLiteral(".pack-"), files::kStagingRandom);
    files::removeAbandonedStaging(stagingParent, prefix, packOwnName);
    if (!staging_.create(stagingParent, prefix, &why)) {
        *error = QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1")
                     .arg(QDir(stagingParentShown).filePath(QFile::decodeName(prefix) + QStringLiteral("*")))
                 + QStringLiteral(": ") + why;
        return false;
    }
    shown_ = QDir(stagingParentShown).filePath(QFile::decodeName(staging_.name()));
    OutputFiles::setStagingFolder(stagingParent, staging_.fd(), staging_.name());
    return true;
}

QDir PackStaging::dir() const
{
    return QDir(staging_.path());
}

// The target folder, made when missing, opened once and locked; the checks
// that must hold before anything in it changes. Not open, with *error, when
// one of them does not.
files::Folder PackStaging::openTarget(bool keepEarlier, QString *error, int *status) const
{
    if (!staging_.stillInPlace()) {
        *error = QCoreApplication::translate("PackRun", "a pasta em que o pacote foi feito, %1, foi trocada por outra coisa durante a execução: "
                            "nada foi posto no lugar")
                     .arg(shown_);
        return {};
    }
    if (const QString refusal = foreignLink(parent_.fd(), targetName_, target_); !refusal.isEmpty()) {
        *error = refusal;
        return {};
    }
    if (::mkdirat(parent_.fd(), targetName_.constData(), 0777) != 0 && errno != EEXIST) {
        *error = QCoreApplication::translate("PackRun", "não foi possível criar a pasta %1").arg(target_);
        return {};
    }
    files::Folder to(::openat(parent_.fd(), targetName_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A verify reading the folder, or another pack putting itself there,
    // holds it: said, then waited for.
    if (to.isOpen() && ::flock(to.fd(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        toStderr(QCoreApplication::translate("PackRun", "%1 está sendo conferido ou recebendo outro pacote: o pacote espera").arg(target_));
    if (!to.isOpen() || ::flock(to.fd(), LOCK_EX) != 0) {
        *error = cannotWrite(target_, files::systemError(errno));
        return {};
    }
    // What the name leads to now, not what it did at the start.
    if (const QString refusal = forbiddenFolder(target_, to.fd()); !refusal.isEmpty()) {
        *error = refusal;
        return {};
    }
    if (keepEarlier) {
        for (const char *name : {packfiles::kSumsName, kPackSummary}) {
            struct stat st {};
            if (::fstatat(to.fd(), name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                *error = QCoreApplication::translate("PackRun", "nenhum mapa foi impresso nem ficou sem movimento (todos foram recusados): o pacote "
                                    "não substitui o que já está em %1, que ficou como estava")
                             .arg(target_);
                *status = BatchRefused;
                return {};
            }
        }
    }
    // A folder, a device or a FIFO at one of the names would stop the swap
    // half-way or be replaced by a file: found first. (A link at a name is
    // replaced, never followed.)
    for (const QString &name : packFileNames()) {
        struct stat st {};
        if (::fstatat(to.fd(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)
            && !S_ISLNK(st.st_mode)) {
            *error = cannotWrite(QDir(target_).filePath(name), files::targetProblem(to.fd(), QFile::encodeName(name)));
            return {};
        }
    }
    return to;
}

// The earlier sums and summary go first and the new ones come last: a
// folder with a sums file always holds the whole pack it describes, on disk
// before the sums name it.
bool PackStaging::swapFiles(const files::Folder &to, QString *error) const
{
    const QString summary = QString::fromLatin1(kPackSummary);
    const QString sums = QString::fromLatin1(packfiles::kSumsName);
    QStringList names = packFileNames();
    names.removeAll(summary);
    names.removeAll(sums);
    for (const QString &name : {sums, summary})
        if (::unlinkat(to.fd(), QFile::encodeName(name).constData(), 0) != 0 && errno != ENOENT)
            return false;
    for (const QString &name : names + QStringList{summary, sums}) {
        const QByteArray bytes = QFile::encodeName(name);
        if (QString why; name == sums && !to.sync(&why)) {
            *error = cannotWrite(target_, why);
            return false;
        }
        struct stat st {};
        if (::fstatat(staging_.fd(), bytes.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (::renameat(staging_.fd(), bytes.constData(), to.fd(), bytes.constData()) != 0) {
                *error = cannotWrite(QDir(target_).filePath(name), files::systemError(errno));
                return false;
            }
        } else if (::unlinkat(to.fd(), bytes.constData(), 0) != 0 && errno != ENOENT) {
            *error = QCoreApplication::translate("PackRun", "não foi possível remover %1: %2").arg(QDir(target_).filePath(name), files::systemError(errno));
            return false;
        }
    }
    if (QString why; !to.sync(&why)) {
        *error = cannotWrite(target_, why);
        return false;
    }
    return true;
}

bool PackStaging::putInPlace(bool keepEarlier, PackRegistration &registration, QString *error, int *status)
{
    *status = BatchFailed;
    OutputFiles::SignalsHeld held;
    const files::Folder to = openTarget(keepEarlier, error, status);
    if (!to.isOpen())
        return false;
    if (QString why; !registration.stillOpen(&why)) {
        *error = QCoreApplication::translate("PackRun", "o pacote não pôde ser registrado no banco de dados: %1").arg(why);
        return false;
    }
    bool whole = swapFiles(to, error);
    if (QString why; whole && !registration.commit(&why)) {
        *error = QCoreApplication::translate("PackRun", "o pacote não pôde ser registrado no banco de dados: %1").arg(why);
        ::unlinkat(to.fd(), packfiles::kSumsName, 0);
        to.sync(&why);
        whole = false;
    }
    if (!whole) {
        *error += QCoreApplication::translate("PackRun", " (o pacote em %1 está incompleto e não tem o arquivo de somas)").arg(target_);
        return false;
    }
    held.settle();
    *status = BatchPrinted;
    return true;
}

} // namespace kovra::host
