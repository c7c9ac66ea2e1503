#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The one way the product puts files on disk. Runs are unattended, often as
// root or a service user, into folders others may write (a share, a mode
// 0777 folder): so a file is never opened through a name that is already
// there, folders are held by descriptor while they are filled, and what is
// published is on disk before its name says it is.
//
//  - A new file is always a temporary made beside its target with an
//    unpredictable name, created exclusively and never through a link
//    (O_CREAT|O_EXCL|O_NOFOLLOW relative to the folder's descriptor),
//    flushed (fsync) and renamed onto its target in the same folder, whose
//    entry is flushed in turn.
//  - A target that exists and is not a regular file (a device, a FIFO, a
//    socket, a folder) is refused: renaming over it would replace a thing
//    that is not ours with a file.
//  - A folder being filled (a pack's staging folder) is made with an
//    unpredictable name, readable and writable by its owner only, with its
//    owner's process recorded inside; it is held by descriptor, and before
//    what it holds is published the name must still lead to it.
//
// Paths handed to code that only takes a path (the PDF writer, the screen's
// print dialog) are pathOf(): "/proc/self/fd/<n>/<name>", which reaches the
// folder held whatever another user does to its name meanwhile.
namespace kovra::platform::files {

// The longest name a folder entry may have.
constexpr int kNameMax = 255;

// Splits a path into its folder ("." when none) and its last component.
void splitPath(const QString &path, QString *folder, QByteArray *name);

// The system's text for an errno value.
QString systemError(int number);

// A folder held open. Move-only; closes its descriptor.
class Folder {
public:
    Folder() = default;
    explicit Folder(int fd) : fd_(fd) {}
    ~Folder();
    Folder(Folder &&other) noexcept : fd_(other.release()) {}
    Folder &operator=(Folder &&other) noexcept;
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // Opens the folder at path (the path is the user's: links in it are
    // followed). False with *error (the system's reason) otherwise.
    static Folder open(const QString &path, QString *error);
    // The folder of path's last component, and that component.
    static Folder openParent(const QString &path, QByteArray *name, QString *error);

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    int release();
    // A path that reaches this very folder, and a name in it.
    QString path() const;
    QString pathOf(const QByteArray &name) const;
    // Flushes the folder's entries (renames into it, removals) to disk.
    bool sync(QString *error) const;

private:
    int fd_ = -1;
};

// Why name in folder cannot be a target: empty when it is missing or a
// regular file (a link is followed: a link to a regular file is a regular
// target, since publishing replaces the link, not what it points to).
QString targetProblem(int folderFd, const QByteArray &name);
// The same for a path (its folder followed as the user gave it).
QString targetProblem(const QString &path);

// A temporary's name for target: "." + target (shortened to fit) + "." +
// random letters + ".tmp", at most kNameMax bytes.
QByteArray temporaryName(const QByteArray &target);
// name is a temporary made for target (by temporaryName, or a temporary of
// one of those: the PDF writer's temporary of a host's temporary).
bool isTemporaryOf(const QByteArray &name, const QByteArray &target);
// Random letters and digits for an unpredictable name.
QByteArray randomLetters(int count);

// A file being written, under a temporary name in its target's folder.
// The destructor removes it unless it was published.
class NewFile {
public:
    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // Creates the temporary for target in the folder held by folderFd (the
    // descriptor must outlive this file). Refuses a target that is not a
    // regular file. False with *error otherwise.
    bool create(int folderFd, const QByteArray &target, QString *error);
    int fd() const { return fd_; }
    const QByteArray &name() const { return name_; }
    // Writes every byte (a short write is an error: a full disk).
    bool write(const QByteArray &bytes, QString *error);
    // Flushes the file to disk, renames it onto its target and flushes the
    // folder's entry. The target is checked again first.
    bool publish(QString *error);
    // Flushed and closed, but left under its temporary name, still removed
    // by the destructor or a signal until keep() or a rename by the caller.
    bool finish(QString *error);
    // The caller took the name over (renamed it itself): nothing to remove.
    void keep();
    // Removes the temporary.
    void discard() noexcept;

private:
    int folder_ = -1;
    int fd_ = -1;
    int slot_ = -1;
    QByteArray name_;
    QByteArray target_;
};

// Writes bytes as path whole: a temporary beside it, flushed and renamed
// onto it. On failure nothing is left and path is unchanged; *error holds
// the system's reason (without the path: the caller names the file the
// user knows).
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error);

// Removes the temporaries still registered (made by NewFile and neither
// published nor discarded). Only system calls: safe in a signal handler.
void removeTemporaries() noexcept;

// The name of the record inside a staging folder that says which process
// owns it: its pid, in decimal, on one line.
inline constexpr char kOwnerRecord[] = ".owner";

// A folder being filled, made "<prefix><random>" in its parent.
class StagingFolder {
public:
    StagingFolder() = default;
    ~StagingFolder();
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    // Made with mode 0700 in the folder held by parentFd (which must
    // outlive this one), its owner record written inside.
    bool create(int parentFd, const QByteArray &prefix, QString *error);
    int fd() const { return folder_.fd(); }
    int parentFd() const { return parent_; }
    const QByteArray &name() const { return name_; }
    QString path() const { return folder_.path(); }
    QString pathOf(const QByteArray &name) const { return folder_.pathOf(name); }
    // The name in the parent still leads to the folder held (same device
    // and inode, a real folder, not a link).
    bool stillInPlace() const;
    // Empties the folder and removes it, when its name still leads to it.
    void remove() noexcept;

private:
    int parent_ = -1;
    Folder folder_;
    QByteArray name_;
};

// Signal-safe removal of a staging folder: every entry that is not a folder
// is removed through fd, then the folder by its name in parentFd when that
// name still leads to fd.
void removeStaging(int parentFd, int fd, const char *name) noexcept;

// The staging name prefix for a folder named folderName: "." + folderName
// (shortened so that prefix + randomLength fits) + suffix.
QByteArray stagingPrefix(const QByteArray &folderName, const QByteArray &suffix, int randomLength);
// The random part's length of the names StagingFolder makes.
constexpr int kStagingRandom = 10;

// Removes staging folders in parentFd named prefix* that an ended process
// left: only real folders (never a link), owned by the running user and
// writable by nobody else, whose owner record names a process that is gone;
// inside them only regular files for which ownName is true (and their
// temporaries, and the owner record). A folder holding anything else is
// left as it is. Never descends into a sub-folder. Returns how many were
// removed.
int removeAbandonedStaging(int parentFd, const QByteArray &prefix, const std::function<bool(const QByteArray &)> &ownName);

} // namespace kovra::platform::files
