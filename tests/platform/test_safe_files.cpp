// The file layer against what another user of a shared folder can leave at
// a name: links, FIFOs, sockets, devices, folders; the staging folder moved
// away or replaced; abandoned staging folders that are not what they seem.
// Every victim is a file or folder the test made.
#include "SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kovra::platform;

namespace {

// Follows a link at the path. A file that cannot be opened gives empty bytes, the same as an empty
// file, so the tests compare with content that is not empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the file or empties an earlier one. The file is closed on return, so the bytes have left
// Qt's buffer before the code under test looks at them.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Uses lstat, so a link is reported as a link and not as what it points to. 0 means that nothing
// is at the name.
mode_t typeAt(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A process id that no process has any more.
pid_t deadPid()
{
    // The child leaves by _exit, which skips the exit handlers and buffered output it inherited
    // from the test. The wait is needed as well: until it is reaped, an ended child keeps its
    // process id.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Hidden brings in the dot names, such as temporaries and .owner; System brings in FIFOs, sockets,
// devices and dangling links. Sorting by name lets the result be compared with a fixed list. A
// folder that does not exist gives an empty list too.
QStringList entries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each test works in a temporary folder of its own and compares whole folder listings, so a
// leftover temporary fails it as surely as wrong bytes do. The rows of the _data slots name a
// situation, which the test then builds on disk.
class TestSafeFiles : public QObject {
    Q_OBJECT

private slots:
    void targets_data();
    void targets();
    void temporaryNames_data();
    void temporaryNames();
    void heldFolder();
    void signalRemoval();
    void staging_data();
    void staging();
    void abandoned_data();
    void abandoned();
};

// What is at the target's name, and whether a file may be published there.
void TestSafeFiles::targets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("nothing") << "nothing" << true;
    QTest::newRow("regular file") << "regular" << true;
    // Links to a file or to nothing are accepted because the link itself gives way to the new
    // file. A link to a FIFO is refused like the FIFO, so what a link leads to is looked at as
    // well.
    QTest::newRow("link to a victim's file") << "link" << true;
    QTest::newRow("dangling link") << "dangling" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("link to a FIFO") << "link-fifo" << false;
    QTest::newRow("socket") << "socket" << false;
    QTest::newRow("character device") << "chardev" << false;
}

void TestSafeFiles::targets()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("m.pdf"));
    const QString victim = dir.filePath(QStringLiteral("victim"));
    // Made in every row, not only the one that links to it, so the listing at the end can count on
    // it.
    put(victim, "the victim's bytes");
    const QByteArray t = QFile::encodeName(target);
    int socketFd = -1;
    if (kind == QLatin1String("regular")) {
        put(target, "earlier");
    } else if (kind == QLatin1String("link")) {
        QVERIFY(::symlink(QFile::encodeName(victim).constData(), t.constData()) == 0);
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(::symlink(QFile::encodeName(dir.filePath(QStringLiteral("nowhere"))).constData(), t.constData()) == 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
    } else if (kind == QLatin1String("fifo")) {
        // Nobody reads from this FIFO, and a plain blocking open for writing would wait for a
        // reader without end. A hang in this row points to such an open.
        QVERIFY(::mkfifo(t.constData(), 0600) == 0);
    } else if (kind == QLatin1String("link-fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
        // A relative link: it resolves in its own folder, to the FIFO made just above.
        QVERIFY(::symlink("fifo", t.constData()) == 0);
    } else if (kind == QLatin1String("socket")) {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array, so a long temporary path might not fit. Strictly less
        // leaves room for the ending NUL, which comes from the zeroed structure because the copy
        // leaves it out.
        QVERIFY(size_t(t.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, t.constData(), size_t(t.size()));
        // bind is what makes the socket's node in the folder. The node outlives the descriptor, so
        // it is still there to be checked after the close.
        QVERIFY(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    } else if (kind == QLatin1String("chardev")) {
        if (::geteuid() != 0)
            QSKIP("making a device node needs root");
        // The null device's numbers, as a node of the test's own.
        QVERIFY(::mknod(t.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0);
    }
    // Taken before the attempt: a refused target must be of the same type afterwards.
    const mode_t before = typeAt(target);

    QString error;
    const bool published = files::writeWhole(target, "new bytes", &error);
    // Closed ahead of the checks, since a failed check returns from the test at once.
    if (socketFd >= 0)
        ::close(socketFd);
    QCOMPARE(published, accepted);
    // Asked after the write. An accepted name holds a regular file by now, the dangling link
    // included, and has no problem; a refused one still holds what was there and must report it.
    QCOMPARE(files::targetProblem(target).isEmpty(), accepted || kind == QLatin1String("dangling"));
    QCOMPARE(bytesOf(victim), QByteArray("the victim's bytes"));
    if (accepted) {
        // A link at the name is replaced, never written through.
        QCOMPARE(typeAt(target), mode_t(S_IFREG));
        QCOMPARE(bytesOf(target), QByteArray("new bytes"));
        // Writing through the dangling link would have created this file.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
    } else {
        QVERIFY(!error.isEmpty());
        QCOMPARE(typeAt(target), before);
    }
    // Nothing else left in the folder: no temporary.
    QStringList expected{QStringLiteral("m.pdf"), QStringLiteral("victim")};
    // The FIFO behind the link is the one extra entry; it goes first because the listing is
    // sorted.
    if (kind == QLatin1String("link-fifo"))
        expected.prepend(QStringLiteral("fifo"));
    QCOMPARE(entries(dir.path()), expected);
}

void TestSafeFiles::temporaryNames_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("short") << QByteArray("01-abate.pdf");
    QTest::newRow("hidden") << QByteArray(".notes");
    // The longest name carried whole and the shortest one that is cut. Against the 255 bytes of
    // the last plain row, 239 leaves 16 for what a temporary adds.
    QTest::newRow("239 bytes, fits whole") << QByteArray(239, 'a');
    QTest::newRow("240 bytes, shortened") << QByteArray(240, 'b');
    QTest::newRow("255 bytes, the limit") << QByteArray(255, 'c');
    // A two-byte letter across the cut is not split.
    QTest::newRow("UTF-8 at the cut") << (QByteArray(238, 'd') + QByteArray("\xc3\xa7\xc3\xa7\xc3\xa7"));
}

void TestSafeFiles::temporaryNames()
{
    QFETCH(QByteArray, target);
    const QByteArray name = files::temporaryName(target);
    QVERIFY(name.size() <= files::kNameMax);
    QVERIFY(name.startsWith('.'));
    QVERIFY(!name.contains('/'));
    QVERIFY(files::isTemporaryOf(name, target));
    // One more letter makes another target, which must not claim this temporary. Targets over 200
    // bytes are let off: a shortened temporary no longer holds the whole name, so 240 and 241
    // letters b can look alike.
    QVERIFY(!files::isTemporaryOf(name, target + "x") || target.size() > 200);
    // Decoding replaces a broken sequence, so a split letter would not survive the way there and
    // back. The UTF-8 row has 238 + 6 = 244 bytes, and a cut after 239 would leave half a letter.
    QCOMPARE(QString::fromUtf8(name).toUtf8(), name);
    // Two calls for one target differ, so two writers of the same file do not meet at one
    // temporary.
    QVERIFY(files::temporaryName(target) != name);
    // A temporary of a temporary (the PDF writer's of the host's) still
    // belongs to the target, and fits.
    const QByteArray nested = files::temporaryName(name);
    QVERIFY(nested.size() <= files::kNameMax);
    QVERIFY(files::isTemporaryOf(nested, target));

    // The staging prefix leaves room for its random part.
    const QByteArray prefix = files::stagingPrefix(target, ".pack-", files::kStagingRandom);
    QVERIFY(prefix.size() + files::kStagingRandom <= files::kNameMax);
    // The ending stays whole even when the target's part is shortened.
    QVERIFY(prefix.endsWith(".pack-"));

    // And such a file can be made and published.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY2(files::writeWhole(dir.filePath(QFile::decodeName(target)), "x", &error), qPrintable(error));
    // The file system itself judges the length here, and the one entry left shows that the
    // temporary became the target.
    QCOMPARE(entries(dir.path()), QStringList{QFile::decodeName(target)});
}

// A folder held reaches the same folder after another renamed its path and
// put a link to a victim's folder in its place.
void TestSafeFiles::heldFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("work"));
    const QString victim = dir.filePath(QStringLiteral("victim"));
    QVERIFY(QDir().mkdir(path) && QDir().mkdir(victim));
    QString error;
    // Opened before the path is renamed. The order matters: from here on the folder is reached by
    // what is held and not by its path.
    const files::Folder folder = files::Folder::open(path, &error);
    QVERIFY2(folder.isOpen(), qPrintable(error));
    QVERIFY(QDir().rename(path, dir.filePath(QStringLiteral("moved"))));
    // QFile::link takes what is pointed to first and the link's own name second.
    QVERIFY(QFile::link(victim, path));
    // pathOf must lead to the held folder. Built from the text of the old path, it would put m.csv
    // into the victim's folder.
    QVERIFY2(files::writeWhole(folder.pathOf("m.csv"), "rows", &error), qPrintable(error));
    QCOMPARE(bytesOf(dir.filePath(QStringLiteral("moved/m.csv"))), QByteArray("rows"));
    QCOMPARE(entries(victim), QStringList());
}

// What a signal handler removes: the temporaries not yet published.
void TestSafeFiles::signalRemoval()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    const files::Folder folder = files::Folder::open(dir.path(), &error);
    files::NewFile first, second;
    QVERIFY(first.create(folder.fd(), "a.pdf", &error));
    QVERIFY(second.create(folder.fd(), "b.csv", &error));
    // Publishing gives the file its final name and must also take it off the list of what
    // removeTemporaries deletes.
    QVERIFY(second.write("b", &error) && second.publish(&error));
    // The temporary of a.pdf and the published b.csv.
    QCOMPARE(entries(dir.path()).size(), 2);
    // Called directly, without a signal. Both NewFile objects are still alive, so the missing
    // temporary is this call's work and not that of a destructor.
    files::removeTemporaries();
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("b.csv")});
}

// The staging folder, and what another user may do to its name meanwhile.
void TestSafeFiles::staging_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("left alone") << "" << true;
    QTest::newRow("moved away, a link to a victim's folder put in its place") << "link" << false;
    QTest::newRow("moved away, another folder put in its place") << "folder" << false;
    QTest::newRow("moved away") << "gone" << false;
}

void TestSafeFiles::staging()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString victim = dir.filePath(QStringLiteral("victim"));
    QVERIFY(QDir().mkdir(victim));
    // The same name as a file staged below: a removal that went through the link would delete this
    // one.
    put(victim + QStringLiteral("/01-abate.pdf"), "the victim's");
    QString error;
    const files::Folder parent = files::Folder::open(dir.path(), &error);
    files::StagingFolder staging;
    QVERIFY2(staging.create(parent.fd(), ".p.pack-", &error), qPrintable(error));
    const QString name = QFile::decodeName(staging.name());
    QVERIFY(name.startsWith(QLatin1String(".p.pack-")));
    // The prefix .p.pack- has 8 characters; the random part follows.
    QCOMPARE(name.size(), 8 + files::kStagingRandom);
    struct stat st {};
    QVERIFY(::fstat(staging.fd(), &st) == 0);
    // Open to its owner alone, so other users can neither list the folder nor put files into it.
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
    // The record is the process id in decimal and a line feed. The abandoned test writes records
    // of the same form to stand for living and dead owners.
    QCOMPARE(bytesOf(dir.filePath(name + QStringLiteral("/.owner"))), QByteArray::number(::getpid()) + '\n');
    QVERIFY2(files::writeWhole(staging.pathOf("01-abate.pdf"), "ours", &error), qPrintable(error));

    const QString away = dir.filePath(QStringLiteral("away"));
    // The folder is moved in three of the four rows; two of them then put something else at its
    // old name.
    if (!meanwhile.isEmpty())
        QVERIFY(QDir().rename(dir.filePath(name), away));
    if (meanwhile == QLatin1String("link"))
        QVERIFY(QFile::link(victim, dir.filePath(name)));
    else if (meanwhile == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(dir.filePath(name)));
    // It is not enough that a folder stands at the name: in the "folder" row there is one, but not
    // the one held.
    QCOMPARE(staging.stillInPlace(), inPlace);
    // Writing still reaches the folder held, never the one at the name.
    QVERIFY2(files::writeWhole(staging.pathOf("resumo.csv"), "summary", &error), qPrintable(error));
    staging.remove();
    QCOMPARE(bytesOf(victim + QStringLiteral("/01-abate.pdf")), QByteArray("the victim's"));
    QCOMPARE(entries(victim), QStringList{QStringLiteral("01-abate.pdf")});
    if (inPlace) {
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("victim")});
    } else {
        // Emptied where it went; what stands at its name is not touched.
        QCOMPARE(entries(away), QStringList());
        // exists() follows a link, so isSymLink is asked as well to see the link itself. In the
        // "gone" row nothing may have appeared at the name.
        QCOMPARE(QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink(), meanwhile != QLatin1String("gone"));
    }
}

// Folders named like an abandoned staging folder, and whether the clean-up
// may remove them.
void TestSafeFiles::abandoned_data()
{
    // Just the first two rows are removed. Each of the others breaks one condition: a real folder
    // of this user with the right prefix, closed to others, with a plain owner record of a process
    // that is gone, and holding nothing but plain files of the pack's own names.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("ours, owner gone, own files") << "ours" << true;
    QTest::newRow("ours, owner gone, a temporary of an own file") << "temporary" << true;
    QTest::newRow("ours, owner gone, a file of another name") << "foreign-file" << false;
    QTest::newRow("ours, owner gone, a sub-folder") << "sub-folder" << false;
    QTest::newRow("ours, owner gone, a link at an own name") << "link-inside" << false;
    QTest::newRow("ours, owner alive") << "alive" << false;
    QTest::newRow("ours, no owner record") << "no-record" << false;
    QTest::newRow("ours, the owner record a link") << "record-link" << false;
    QTest::newRow("ours, writable by others") << "open-mode" << false;
    QTest::newRow("a link to a victim's folder") << "link" << false;
    QTest::newRow("another user's folder") << "other-user" << false;
    QTest::newRow("another prefix") << "other-prefix" << false;
}

void TestSafeFiles::abandoned()
{
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString victim = dir.filePath(QStringLiteral("victim"));
    QVERIFY(QDir().mkdir(victim));
    put(victim + QStringLiteral("/01-abate.pdf"), "the victim's");
    // The victim's folder has a dead owner's record and a file with one of the pack's names, so a
    // clean-up that followed the link would find content that looks like its own.
    put(victim + QStringLiteral("/.owner"), QByteArray::number(deadPid()) + '\n');
    QVERIFY(QDir().mkdir(victim + QStringLiteral("/inner")));
    put(victim + QStringLiteral("/inner/01-abate.pdf"), "the victim's too");

    // The clean-up below asks for .p.pack-, so .q.pack- differs in the prefix and in nothing else.
    const QString name = dir.filePath(kind == QLatin1String("other-prefix") ? QStringLiteral(".q.pack-AbCdEfGhIj")
                                                                            : QStringLiteral(".p.pack-AbCdEfGhIj"));
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(victim, name));
    } else {
        QVERIFY(QDir().mkdir(name));
        // Set by chmod because the mode that mkdir gives depends on the process's umask.
        QVERIFY(::chmod(QFile::encodeName(name).constData(), kind == QLatin1String("open-mode") ? 0777 : 0700) == 0);
        // The parent serves as a living process that is not the test itself.
        const pid_t owner = kind == QLatin1String("alive") ? ::getppid() : deadPid();
        if (kind == QLatin1String("record-link")) {
            put(dir.filePath(QStringLiteral("record")), QByteArray::number(owner) + '\n');
            // The record behind the link is in order and names a dead process, so being a link is
            // all that speaks against it.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("record")), name + QStringLiteral("/.owner")));
        } else if (kind != QLatin1String("no-record")) {
            put(name + QStringLiteral("/.owner"), QByteArray::number(owner) + '\n');
        }
        put(name + QStringLiteral("/01-abate.pdf"), "ours");
        // The sub-folder and the link take 01-abate.csv, one of the pack's names, so a check by
        // name lets them pass and their type has to stop the removal. notes.txt is the reverse: a
        // plain file with a foreign name.
        if (kind == QLatin1String("temporary"))
            put(name + QLatin1Char('/') + QFile::decodeName(files::temporaryName("01-abate.csv")), "half");
        else if (kind == QLatin1String("foreign-file"))
            put(name + QStringLiteral("/notes.txt"), "not the pack's");
        else if (kind == QLatin1String("sub-folder"))
            QVERIFY(QDir().mkdir(name + QStringLiteral("/01-abate.csv")));
        else if (kind == QLatin1String("link-inside"))
            QVERIFY(QFile::link(victim + QStringLiteral("/01-abate.pdf"), name + QStringLiteral("/01-abate.csv")));
        if (kind == QLatin1String("other-user")) {
            if (::geteuid() != 0)
                QSKIP("giving a folder to another user needs root");
            // The entry belongs to the C library and is not freed; it is null when there is no
            // such user.
            const passwd *nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            // The folder alone changes hands. The files in it still belong to the test's user, so
            // the folder's owner is what must be looked at.
            QVERIFY(::chown(QFile::encodeName(name).constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        }
    }
    const QStringList before = entries(name);

    QString error;
    const files::Folder parent = files::Folder::open(dir.path(), &error);
    // Judges by name alone, the pack's two files and their temporaries. The .owner record is not
    // among them, yet a folder holding it is removed, so the clean-up sees to the record itself.
    const auto own = [](const QByteArray &n) {
        for (const QByteArray &mine : {QByteArray("01-abate.pdf"), QByteArray("01-abate.csv")})
            if (n == mine || files::isTemporaryOf(n, mine))
                return true;
        return false;
    };
    // The result is the number of folders removed, and one at most stands here under the prefix.
    QCOMPARE(files::removeAbandonedStaging(parent.fd(), ".p.pack-", own), removed ? 1 : 0);
    QCOMPARE(QFileInfo::exists(name) || QFileInfo(name).isSymLink(), !removed);
    // The victim's folder is never touched, nor what is not the pack's.
    QCOMPARE(entries(victim), (QStringList{QStringLiteral(".owner"), QStringLiteral("01-abate.pdf"), QStringLiteral("inner")}));
    QCOMPARE(bytesOf(victim + QStringLiteral("/01-abate.pdf")), QByteArray("the victim's"));
    QCOMPARE(bytesOf(victim + QStringLiteral("/inner/01-abate.pdf")), QByteArray("the victim's too"));
    if (kind == QLatin1String("foreign-file"))
        QCOMPARE(bytesOf(name + QStringLiteral("/notes.txt")), QByteArray("not the pack's"));
    if (kind == QLatin1String("sub-folder"))
        QVERIFY(QFileInfo(name + QStringLiteral("/01-abate.csv")).isDir());
    // In these rows the folder is refused as a whole, so nothing in it may be missing. The rows
    // with a foreign file, a sub-folder or a link inside are left out: for them the test holds the
    // clean-up to the foreign thing, not to the pack's own files beside it.
    if (QStringList{QStringLiteral("alive"), QStringLiteral("no-record"), QStringLiteral("record-link"), QStringLiteral("open-mode"),
                    QStringLiteral("other-user"), QStringLiteral("other-prefix")}
            .contains(kind))
        QCOMPARE(entries(name), before);
}

QTEST_GUILESS_MAIN(TestSafeFiles)
#include "test_safe_files.moc"
