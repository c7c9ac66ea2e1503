#include "SafeFiles.h"

#include "SystemErrors.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kovra::platform::files {

namespace {

// Temporaries still to be removed should the program be stopped: plain
// memory, read by a signal handler.
struct Registered {
    volatile int folder = -1;
    char name[kNameMax + 1] = {};
};
constexpr int kSlots = 32;
Registered registered[kSlots];

int registerTemporary(int folder, const QByteArray &name)
{
    for (int i = 0; i < kSlots; ++i) {
        if (registered[i].folder >= 0)
            continue;
        std::memcpy(registered[i].name, name.constData(), size_t(name.size()));
        registered[i].name[name.size()] = '\0';
        registered[i].folder = folder;
        return i;
    }
    // More live temporaries than slots: still created, only a signal
    // would leave it behind.
    return -1;
}

void unregisterTemporary(int slot)
{
    if (slot >= 0)
        registered[slot].folder = -1;
}

// Cuts bytes to at most limit without splitting a UTF-8 sequence.
QByteArray shortened(const QByteArray &bytes, int limit)
{
    if (bytes.size() <= limit)
        return bytes;
    int size = std::max(limit, 0);
    while (size > 0 && (static_cast<unsigned char>(bytes[size]) & 0xC0) == 0x80)
        --size;
    return bytes.left(size);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

QString problemOf(const struct stat &st)
{
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return systemError(EISDIR);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("a device, not a regular file");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a FIFO, not a regular file");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket, not a regular file");
    return QStringLiteral("not a regular file");
}

struct DirEntry {
    std::uint64_t ino;
    std::int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

// Calls each(name) for every entry of the folder but "." and "..", with
// system calls only. each returns true when it removed the entry.
template <typename Each>
void forEachEntry(int fd, Each each) noexcept
{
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
                const auto *entry = reinterpret_cast<const DirEntry *>(buffer + at);
                at += entry->reclen;
                if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0)
                    continue;
                if (each(entry->name))
                    removed = true;
            }
        }
        if (!removed)
            break;
    }
}

} // namespace

void splitPath(const QString &path, QString *folder, QByteArray *name)
{
    const QByteArray bytes = QFile::encodeName(path);
    qsizetype end = bytes.size();
    while (end > 1 && bytes[end - 1] == '/')
        --end;
    const qsizetype slash = bytes.lastIndexOf('/', end - 1);
    *name = bytes.mid(slash + 1, end - slash - 1);
    if (slash < 0)
        *folder = QStringLiteral(".");
    else if (slash == 0)
        *folder = QStringLiteral("/");
    else
        *folder = QFile::decodeName(bytes.left(slash));
}

QString systemError(int number)
{
    return systemErrorText(number);
}

Folder::~Folder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Folder &Folder::operator=(Folder &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

Folder Folder::open(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        *error = systemError(errno);
    return Folder(fd);
}

Folder Folder::openParent(const QString &path, QByteArray *name, QString *error)
{
    QString folder;
    splitPath(path, &folder, name);
    if (name->isEmpty() || *name == "." || *name == "..") {
        *error = systemError(EISDIR);
        return Folder();
    }
    if (name->size() > kNameMax) {
        *error = systemError(ENAMETOOLONG);
        return Folder();
    }
    return open(folder, error);
}

int Folder::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

QString Folder::path() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

QString Folder::pathOf(const QByteArray &name) const
{
    return path() + QLatin1Char('/') + QFile::decodeName(name);
}

bool Folder::sync(QString *error) const
{
    if (::fsync(fd_) == 0)
        return true;
    *error = systemError(errno);
    return false;
}

QString targetProblem(int folderFd, const QByteArray &name)
{
    struct stat st {};
    if (::fstatat(folderFd, name.constData(), &st, 0) != 0)
        return errno == ENOENT ? QString() : systemError(errno);
    return problemOf(st);
}

QString targetProblem(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return problemOf(st);
}

QByteArray randomLetters(int count)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray text(count, Qt::Uninitialized);
    auto *random = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        text[i] = letters[random->bounded(int(sizeof letters - 1))];
    return text;
}

namespace {
constexpr int kTemporaryRandom = 10;
constexpr char kTemporaryEnd[] = ".tmp";
} // namespace

QByteArray temporaryName(const QByteArray &target)
{
    const int room = kNameMax - 2 - kTemporaryRandom - int(sizeof kTemporaryEnd - 1);
    return '.' + shortened(target, room) + '.' + randomLetters(kTemporaryRandom) + kTemporaryEnd;
}

bool isTemporaryOf(const QByteArray &name, const QByteArray &target)
{
    // "." + what it was made for (cut when too long) + "." + random + ".tmp";
    // what it was made for may be a temporary in turn.
    const int tail = 1 + kTemporaryRandom + int(sizeof kTemporaryEnd - 1);
    QByteArray rest = name;
    for (int level = 0; level < 4; ++level) {
        if (rest.size() < 1 + tail || !rest.startsWith('.') || !rest.endsWith(kTemporaryEnd) || rest[rest.size() - tail] != '.')
            return false;
        const QByteArray inner = rest.mid(1, rest.size() - 1 - tail);
        if (inner == target)
            return true;
        if (rest.size() > kNameMax - 4) {
            // Perhaps cut to fit (a letter of up to four bytes is never
            // split): what is left of it is the start of the target, maybe
            // behind the dots of temporaries made for temporaries.
            QByteArray start = inner;
            while (start.startsWith('.') && !target.startsWith(start))
                start.remove(0, 1);
            if (start.size() >= 64 && target.startsWith(start))
                return true;
        }
        rest = inner;
    }
    return false;
}

NewFile::~NewFile()
{
    discard();
}

bool NewFile::create(int folderFd, const QByteArray &target, QString *error)
{
    discard();
    if (target.isEmpty() || target.contains('/') || target == "." || target == "..") {
        *error = systemError(EINVAL);
        return false;
    }
    if (target.size() > kNameMax) {
        *error = systemError(ENAMETOOLONG);
        return false;
    }
    if (const QString problem = targetProblem(folderFd, target); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = temporaryName(target);
        // Held while the file is made and registered: a signal between the
        // two would leave it behind.
        sigset_t all, before;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &before);
        const int fd = ::openat(folderFd, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        const int why = errno;
        if (fd >= 0)
            slot_ = registerTemporary(folderFd, name);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        if (fd >= 0) {
            folder_ = folderFd;
            fd_ = fd;
            name_ = name;
            target_ = target;
            return true;
        }
        if (why != EEXIST) {
            *error = systemError(why);
            return false;
        }
    }
    *error = systemError(EEXIST);
    return false;
}

bool NewFile::write(const QByteArray &bytes, QString *error)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd_, at, size_t(left));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            *error = systemError(wrote < 0 ? errno : ENOSPC);
            return false;
        }
        at += wrote;
        left -= wrote;
    }
    return true;
}

bool NewFile::finish(QString *error)
{
    if (fd_ < 0) {
        *error = systemError(EBADF);
        return false;
    }
    // A full disk may only show here, on file systems that allocate late.
    const bool synced = ::fsync(fd_) == 0;
    const int why = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
        *error = systemError(!synced ? why : errno);
        discard();
        return false;
    }
    return true;
}

bool NewFile::publish(QString *error)
{
    if (!finish(error))
        return false;
    if (const QString problem = targetProblem(folder_, target_); !problem.isEmpty()) {
        *error = problem;
        discard();
        return false;
    }
    if (::renameat(folder_, name_.constData(), folder_, target_.constData()) != 0) {
        *error = systemError(errno);
        discard();
        return false;
    }
    keep();
    if (::fsync(folder_) != 0) {
        *error = systemError(errno);
        return false;
    }
    return true;
}

void NewFile::keep()
{
    unregisterTemporary(slot_);
    slot_ = -1;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    name_.clear();
}

void NewFile::discard() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!name_.isEmpty())
        ::unlinkat(folder_, name_.constData(), 0);
    unregisterTemporary(slot_);
    slot_ = -1;
    name_.clear();
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QByteArray name;
    const Folder folder = Folder::openParent(path, &name, error);
    if (!folder.isOpen())
        return false;
    NewFile file;
    return file.create(folder.fd(), name, error) && file.write(bytes, error) && file.publish(error);
}

void removeTemporaries() noexcept
{
    for (Registered &slot : registered) {
        const int folder = slot.folder;
        if (folder >= 0) {
            ::unlinkat(folder, slot.name, 0);
            slot.folder = -1;
        }
    }
}

StagingFolder::~StagingFolder()
{
    remove();
}

bool StagingFolder::create(int parentFd, const QByteArray &prefix, QString *error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = prefix + randomLetters(kStagingRandom);
        if (name.size() > kNameMax) {
            *error = systemError(ENAMETOOLONG);
            return false;
        }
        if (::mkdirat(parentFd, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            *error = systemError(errno);
            return false;
        }
        // Opened without following a link, and checked to be the folder
        // just made: someone may have been quicker at the name.
        const int fd = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
            *error = systemError(fd < 0 ? errno : EEXIST);
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        parent_ = parentFd;
        folder_ = Folder(fd);
        name_ = name;
        // The record only lets a later run clean up after a killed one: a
        // full disk that refuses it is reported by the first real file, and
        // a folder without a whole record is never taken for abandoned.
        const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n';
        const int record = ::openat(fd, kOwnerRecord, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (record >= 0) {
            if (::write(record, owner.constData(), size_t(owner.size())) != owner.size())
                ::unlinkat(fd, kOwnerRecord, 0);
            ::close(record);
        }
        return true;
    }
    *error = systemError(EEXIST);
    return false;
}

bool StagingFolder::stillInPlace() const
{
    struct stat held {}, named {};
    return folder_.isOpen() && ::fstat(folder_.fd(), &held) == 0
           && ::fstatat(parent_, name_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(named.st_mode)
           && sameFile(held, named);
}

void StagingFolder::remove() noexcept
{
    if (!folder_.isOpen())
        return;
    removeStaging(parent_, folder_.fd(), name_.constData());
    folder_ = Folder();
    name_.clear();
}

void removeStaging(int parentFd, int fd, const char *name) noexcept
{
    // Only this program writes in the folder (mode 0700): every file in it
    // is ours. A sub-folder is not something it makes, and stays.
    forEachEntry(fd, [fd](const char *entry) { return ::unlinkat(fd, entry, 0) == 0; });
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && ::fstatat(parentFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(named.st_mode)
        && sameFile(held, named))
        ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

QByteArray stagingPrefix(const QByteArray &folderName, const QByteArray &suffix, int randomLength)
{
    return '.' + shortened(folderName, kNameMax - 1 - int(suffix.size()) - randomLength) + suffix;
}

int removeAbandonedStaging(int parentFd, const QByteArray &prefix, const std::function<bool(const QByteArray &)> &ownName)
{
    const int listing = ::openat(parentFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return 0;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return 0;
    }
    QList<QByteArray> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(prefix) && name.size() > prefix.size())
            candidates << name;
    }
    ::closedir(dir);

    int removed = 0;
    for (const QByteArray &name : candidates) {
        struct stat named {};
        if (::fstatat(parentFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(named.st_mode)
            || named.st_uid != ::geteuid() || (named.st_mode & 022) != 0)
            continue;
        const Folder folder(::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat held {};
        if (!folder.isOpen() || ::fstat(folder.fd(), &held) != 0 || !sameFile(held, named))
            continue;
        // Whose it is: the record the owner wrote inside, where nobody else
        // could have written.
        const int record = ::openat(folder.fd(), kOwnerRecord, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (record < 0)
            continue;
        struct stat recordStat {};
        char text[32] = {};
        const ssize_t got = ::fstat(record, &recordStat) == 0 && S_ISREG(recordStat.st_mode)
                                    && recordStat.st_uid == ::geteuid() && recordStat.st_nlink == 1
                                ? ::read(record, text, sizeof text - 1)
                                : -1;
        ::close(record);
        if (got <= 0)
            continue;
        bool ok = false;
        const qint64 pid = QByteArray(text, int(got)).trimmed().toLongLong(&ok);
        if (!ok || pid <= 0 || pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        // Only the owner's own files; anything else keeps the folder.
        bool foreign = false;
        QList<QByteArray> names;
        forEachEntry(folder.fd(), [&](const char *entry) {
            names << QByteArray(entry);
            return false;
        });
        for (const QByteArray &entry : names) {
            struct stat st {};
            if (entry == kOwnerRecord)
                continue;
            if (::fstatat(folder.fd(), entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
                || !ownName(entry)) {
                foreign = true;
                continue;
            }
            ::unlinkat(folder.fd(), entry.constData(), 0);
        }
        if (foreign)
            continue;
        ::unlinkat(folder.fd(), kOwnerRecord, 0);
        struct stat again {};
        if (::fstatat(parentFd, name.constData(), &again, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(again, held)
            && ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) == 0)
            ++removed;
    }
    return removed;
}

} // namespace kovra::platform::files
