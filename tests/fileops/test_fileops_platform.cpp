// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/errorcatalogue.h"
#include "platform/linux/linuxfilesystem.h"
#include "support/support_loopdisk.h"
#include "support/support_testmount.h"
#include "support/support_unprivileged.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace {

// Every entry below `root`, by relative path: a file's content, a link's target, or a folder.
void snapshotInto(const QByteArray &root, const QByteArray &relative,
                  QMap<QByteArray, QByteArray> *entries)
{
    // An empty `relative` stands for the root itself, so the first call opens `root` as given and
    // no key ever starts with a slash.
    const QByteArray folder = relative.isEmpty() ? root : root + '/' + relative;
    // A folder that cannot be opened adds nothing below it, though its own "D" entry from the
    // caller stays in the map.
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    // The order of readdir does not matter: QMap keeps its keys sorted, so two snapshots of the
    // same tree compare equal.
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const QByteArray rel = relative.isEmpty() ? name : relative + '/' + name;
        const QByteArray path = root + '/' + rel;
        // lstat, not stat, so a link is recorded as a link and never followed; this is why the
        // link to an outside folder made by makeTree does not pull that folder's content into the
        // snapshot.
        struct stat st;
        ::lstat(path.constData(), &st);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            // Each value is tagged by kind, so a file whose content equals some link's target
            // still compares different. readlink writes no terminator, so its length bounds the
            // text, and a failed read (-1) is clamped to an empty target.
            entries->insert(rel, "L:" + QByteArray(target, int(qMax<ssize_t>(0, n))));
        } else if (S_ISDIR(st.st_mode)) {
            entries->insert(rel, "D");
            // Recursing with `rel` builds nested keys such as "d0/sous/f10".
            snapshotInto(root, rel, entries);
        } else if (!S_ISREG(st.st_mode)) {
            // Sockets, pipes and devices are recorded as "S" without being opened, since reading a
            // pipe with no writer would wait.
            entries->insert(rel, "S");
        } else {
            QFile file(QFile::decodeName(path));
            file.open(QIODevice::ReadOnly);
            // The "F:" tag is two bytes long, which is why callers strip it with mid(2).
            entries->insert(rel, "F:" + file.readAll());
        }
    }
    ::closedir(dir);
}

// Maps each path below `root`, relative to it, to its tagged value; the root itself has no entry.
QMap<QByteArray, QByteArray> snapshot(const QByteArray &root)
{
    QMap<QByteArray, QByteArray> entries;
    snapshotInto(root, QByteArray(), &entries);
    return entries;
}

// True only when the whole content was written; opening WriteOnly truncates any existing file
// first.
bool writeFile(const QByteArray &path, const QByteArray &content)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    // A missing or unreadable file gives a marker text rather than an empty array, so a QCOMPARE
    // tells it apart from an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool exists(const QByteArray &path)
{
    struct stat st;
    // lstat, so a dangling link still counts as existing.
    return ::lstat(path.constData(), &st) == 0;
}

// A tree of `files` small files spread over ten subfolders (one nested), a link to a folder
// outside it and a link to one of its own files.
bool makeTree(const QByteArray &root, int files, const QByteArray &outside)
{
    // The three mkdir calls fail if `root` already exists; d0/sous gets 0700 so a copy can be
    // checked for keeping a folder's mode.
    if (::mkdir(root.constData(), 0755) != 0 || ::mkdir((root + "/d0").constData(), 0755) != 0 ||
        ::mkdir((root + "/d0/sous").constData(), 0700) != 0)
        return false;
    // These results are not checked: a missing folder shows up as a failed writeFile below.
    for (int d = 1; d < 10; ++d)
        ::mkdir((root + "/d" + QByteArray::number(d)).constData(), 0755);
    for (int i = 0; i < files; ++i) {
        // Worked example: i = 10 and i = 21 both give i % 11 == 10 and go to d0/sous, while i = 3
        // goes to d3; with two files or more, f1 sits in d1, which the relative link below needs.
        const QByteArray folder = i % 11 == 10 ? "/d0/sous" : "/d" + QByteArray::number(i % 10);
        if (!writeFile(root + folder + "/f" + QByteArray::number(i),
                       "contenu " + QByteArray::number(i)))
            return false;
    }
    // versdehors holds the absolute `outside` path, lienfichier the relative "d1/f1"; both calls
    // fail if the names are already taken.
    return ::symlink(outside.constData(), (root + "/versdehors").constData()) == 0 &&
           ::symlink("d1/f1", (root + "/lienfichier").constData()) == 0;
}

// Records what a folder operation reports and can cancel it at a chosen point; each cancel field
// set to -1 (or false) disables that cancel.
class CountingProgress : public OperationProgress
{
public:
    bool measuring(qint64) override
    {
        ++measured;
        // Returning false asks the operation to stop while it is still measuring the tree.
        return !cancelWhileMeasuring;
    }
    void begin(qint64 count, qint64 bytes) override
    {
        total = count;
        totalBytes = bytes;
    }
    bool advance(qint64 done, const QByteArray &) override
    {
        last = done;
        // With cancelAt = 50, advance(49) returns true and advance(50) returns false, so the count
        // reaching cancelAt is the one that cancels.
        return cancelAt < 0 || done < cancelAt;
    }
    bool advanceBytes(qint64 bytes) override
    {
        ++byteSteps;
        lastBytes = bytes;
        // Same rule for bytes: the first report at or past cancelAtBytes cancels.
        return cancelAtBytes < 0 || bytes < cancelAtBytes;
    }
    // -1 shows begin was never called.
    qint64 total = -1;
    qint64 totalBytes = -1;
    qint64 last = 0;
    qint64 lastBytes = 0;
    int measured = 0;
    int byteSteps = 0;
    qint64 cancelAt = -1;
    qint64 cancelAtBytes = -1;
    bool cancelWhileMeasuring = false;
};

// The immutable flag that even root cannot unlink past; false where the file system has none.
bool setImmutable(const QByteArray &path, bool on)
{
    // Read-only access is enough for both ioctls.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    // The current flags are read first so that setting or clearing one keeps the others; once a
    // step fails, `done` stays false and later steps are skipped.
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return done;
}

// Looks for the operation's temporary files by their name prefix; QDir::Hidden is needed because
// that prefix starts with a dot.
bool leftoverTemporary(const QByteArray &folder)
{
    const QStringList names =
        QDir(QFile::decodeName(folder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        if (name.startsWith(QStringLiteral(".kalmero-")))
            return true;
    return false;
}

} // namespace

class TestFileopsPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copyFileMakesAndReplaces();
    void copyFileRefusals_data();
    void copyFileRefusals();
    void copyFileOfPipeDoesNotWait();
    void moveFileNeverReplaces();
    void moveFileAcrossFileSystems();
    void folderCopyFileByFile();
    void folderCopyRefusals_data();
    void folderCopyRefusals();
    void folderCopyCancelLeavesNoTarget();
    void folderMoveWithinAndAcross();
    void folderMoveAcrossWholeOrNothing_data();
    void folderMoveAcrossWholeOrNothing();
    void folderMoveAcrossSourceRemovalFails();
    void folderOperationsLeaveOtherMounts_data();
    void folderOperationsLeaveOtherMounts();
    void folderCopyCancelledByUnprivilegedUser();
    void largeFileCopyProgressAndCancel();
    void folderMoveAcrossKeepsWhatItCannotCopy();
    void folderLinkMovedAcrossAsALink();
    void folderDeleteNeverFollowsLinks();
    void freeSpaceAndMountPoint();
    void fullDiskKeepsOldTarget();

private:
    // A folder on another file system than the temporary folders, or empty.
    QByteArray otherFileSystem(QTemporaryDir &dir, const TempFolder &temp);
    // One instance serves every test function.
    LinuxFileSystem m_fs;
};

// Returns the path of `dir` only when it lies on a different device from `temp`; an invalid dir, a
// failed stat or the same device all give an empty result, which callers take as a reason to skip.
QByteArray TestFileopsPlatform::otherFileSystem(QTemporaryDir &dir, const TempFolder &temp)
{
    struct stat a, b;
    if (!dir.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &a) != 0 ||
        ::stat(temp.path().constData(), &b) != 0 || a.st_dev == b.st_dev)
        return QByteArray();
    return QFile::encodeName(dir.path());
}

// copyFile returns an error that is false on success and whose code() is an ErrorCatalogue value.
void TestFileopsPlatform::copyFileMakesAndReplaces()
{
    TempFolder from, to;
    QVERIFY(from.makeFileWithContent("a.txt", "nouveau"));
    ::chmod(from.filePath("a.txt").constData(), 0640);
    const QDateTime when(QDate(2020, 5, 6), QTime(7, 8, 9));
    QVERIFY(from.setLastWrite("a.txt", when));
    QVERIFY(!m_fs.copyFile(from.filePath("a.txt"), to.filePath("a.txt")));
    QCOMPARE(readFile(to.filePath("a.txt")), QByteArray("nouveau"));
    struct stat st;
    QCOMPARE(::stat(to.filePath("a.txt").constData(), &st), 0);
    // The 07777 mask drops the file-type bits and keeps the permission, setuid, setgid and sticky
    // bits.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    // Only whole seconds of the modification time are compared.
    QCOMPARE(qint64(st.st_mtim.tv_sec), when.toSecsSinceEpoch());

    // An old target longer than the new content checks that replacement leaves no tail of the old
    // bytes.
    QVERIFY(to.makeFileWithContent("b.txt", "un ancien contenu plus long"));
    QVERIFY(!m_fs.copyFile(from.filePath("a.txt"), to.filePath("b.txt")));
    QCOMPARE(readFile(to.filePath("b.txt")), QByteArray("nouveau"));
    QVERIFY(!leftoverTemporary(to.path()));
}

void TestFileopsPlatform::copyFileRefusals_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("code");
    QTest::newRow("onto itself") << QByteArray("a.txt") << int(ErrorCatalogue::PermissionDenied);
    // A hard link is the same file under another name, so it must be refused like the same path.
    QTest::newRow("onto a hard link of itself")
        << QByteArray("lien.txt") << int(ErrorCatalogue::PermissionDenied);
    QTest::newRow("onto a read-only file")
        << QByteArray("lecture.txt") << int(ErrorCatalogue::PermissionDenied);
    QTest::newRow("missing destination folder")
        << QByteArray("absent/a.txt") << int(ErrorCatalogue::FileNotFound);
}

void TestFileopsPlatform::copyFileRefusals()
{
    QFETCH(QByteArray, target);
    QFETCH(int, code);
    TempFolder folder;
    QVERIFY(folder.makeFileWithContent("a.txt", "source"));
    // Makes lien.txt a hard link to a.txt for the second row.
    QCOMPARE(::link(folder.filePath("a.txt").constData(), folder.filePath("lien.txt").constData()),
             0);
    QVERIFY(folder.makeFileWithContent("lecture.txt", "garde"));
    ::chmod(folder.filePath("lecture.txt").constData(), 0444);
    // Comparing whole snapshots before and after proves a refusal changes nothing, temporary files
    // included.
    const auto before = snapshot(folder.path());
    QCOMPARE(m_fs.copyFile(folder.filePath("a.txt"), folder.filePath(target)).code(), code);
    QCOMPARE(snapshot(folder.path()), before);
}

void TestFileopsPlatform::copyFileOfPipeDoesNotWait()
{
    TempFolder from, to;
    // A pipe with no writer would block any read of it.
    QCOMPARE(::mkfifo(from.filePath("tube").constData(), 0644), 0);
    // The copy of a pipe reports success yet, as the next line checks, creates nothing.
    QVERIFY(m_fs.copyFile(from.filePath("tube"), to.filePath("tube")));
    QVERIFY(snapshot(to.path()).isEmpty());
}

void TestFileopsPlatform::moveFileNeverReplaces()
{
    TempFolder from, to;
    QVERIFY(from.makeFileWithContent("a.txt", "source"));
    QVERIFY(to.makeFileWithContent("a.txt", "cible"));
    // Unlike copyFile, moveFile refuses an existing name instead of replacing it.
    QCOMPARE(m_fs.moveFile(from.filePath("a.txt"), to.filePath("a.txt")).code(),
             int(ErrorCatalogue::FileAlreadyExists));
    QCOMPARE(readFile(from.filePath("a.txt")), QByteArray("source"));
    QCOMPARE(readFile(to.filePath("a.txt")), QByteArray("cible"));
    QVERIFY(!m_fs.moveFile(from.filePath("a.txt"), to.filePath("b.txt")));
    QVERIFY(!exists(from.filePath("a.txt")));
    QCOMPARE(readFile(to.filePath("b.txt")), QByteArray("source"));
    // Onto itself through a link to its own folder: the name is taken, as by the same path.
    QCOMPARE(::symlink(to.path().constData(), from.filePath("lien").constData()), 0);
    QCOMPARE(m_fs.moveFile(to.filePath("b.txt"), from.filePath("lien/b.txt")).code(),
             int(ErrorCatalogue::FileAlreadyExists));
    QCOMPARE(readFile(to.filePath("b.txt")), QByteArray("source"));
    QVERIFY(!leftoverTemporary(to.path()));
}

void TestFileopsPlatform::moveFileAcrossFileSystems()
{
    TempFolder from;
    // /dev/shm is tried as a second file system; otherFileSystem confirms its device really
    // differs.
    QTemporaryDir shm(QStringLiteral("/dev/shm/kalmero-test-XXXXXX"));
    const QByteArray other = otherFileSystem(shm, from);
    if (other.isEmpty())
        QSKIP("no second file system to move to");
    QVERIFY(from.makeFileWithContent("a.txt", "voyage"));
    QVERIFY(from.makeFileWithContent("b.txt", "reste"));
    // A name already taken on the other file system checks that a cross-device move refuses it
    // too.
    QVERIFY(writeFile(other + "/b.txt", "deja la"));
    QVERIFY(!m_fs.moveFile(from.filePath("a.txt"), other + "/a.txt"));
    QVERIFY(!exists(from.filePath("a.txt")));
    QCOMPARE(readFile(other + "/a.txt"), QByteArray("voyage"));
    QCOMPARE(m_fs.moveFile(from.filePath("b.txt"), other + "/b.txt").code(),
             int(ErrorCatalogue::FileAlreadyExists));
    QCOMPARE(readFile(from.filePath("b.txt")), QByteArray("reste"));
    QCOMPARE(readFile(other + "/b.txt"), QByteArray("deja la"));
    QVERIFY(!leftoverTemporary(other));
}

void TestFileopsPlatform::folderCopyFileByFile()
{
    TempFolder temp;
    QVERIFY(temp.makeFolder("dehors"));
    QVERIFY(temp.makeFileWithContent("dehors/garde.txt", "intact"));
    // 3000 files, with the outside link pointing at dehors, which the copy must not touch.
    QVERIFY(makeTree(temp.filePath("arbre"), 3000, temp.filePath("dehors")));
    QVERIFY(temp.makeFolder("dest"));
    const auto source = snapshot(temp.filePath("arbre"));
    CountingProgress progress;
    const OperationOutcome outcome =
        m_fs.copyFolder(temp.filePath("arbre"), temp.filePath("dest"), progress);
    QCOMPARE(outcome.result, int(OperationResult::Success));
    // The copy lands inside dest under the source folder's own name.
    QCOMPARE(snapshot(temp.filePath("dest/arbre")), source);
    QCOMPARE(snapshot(temp.filePath("arbre")), source);
    // Worked numbers: 3000 files, 11 folders and 2 links give 3013 entries, so the expected total
    // is 3014, one more than snapshot lists.
    QCOMPARE(progress.total, qint64(source.size() + 1));
    // The last advance reports the full count.
    QCOMPARE(progress.last, progress.total);
    QVERIFY(progress.measured > 1); // the window is heard while the tree is measured
    struct stat st;
    QCOMPARE(::stat(temp.filePath("dest/arbre/d0/sous").constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0700));
    // The link to dehors is copied as a link, so its target stays as it was.
    QCOMPARE(readFile(temp.filePath("dehors/garde.txt")), QByteArray("intact"));
}

void TestFileopsPlatform::folderCopyRefusals_data()
{
    QTest::addColumn<QByteArray>("destination");
    QTest::addColumn<int>("result");
    // Each row gives the destination relative to temp and the expected OperationResult.
    QTest::newRow("into itself") << QByteArray("arbre")
                                 << int(OperationResult::DestinationInsideSource);
    QTest::newRow("below itself") << QByteArray("arbre/d0/sous")
                                  << int(OperationResult::DestinationInsideSource);
    // lienarbre points at arbre, so lienarbre/d1 is inside the source only once links are
    // resolved.
    QTest::newRow("below itself through a link")
        << QByteArray("lienarbre/d1") << int(OperationResult::DestinationInsideSource);
    // An empty destination stands for temp itself, the folder that already holds arbre.
    QTest::newRow("into its own parent") << QByteArray("") << int(OperationResult::SameFolder);
    // pris already holds a folder named arbre.
    QTest::newRow("name taken") << QByteArray("pris") << int(OperationResult::TargetExists);
    QTest::newRow("missing destination")
        << QByteArray("absent") << int(OperationResult::AccessDenied);
}

void TestFileopsPlatform::folderCopyRefusals()
{
    QFETCH(QByteArray, destination);
    QFETCH(int, result);
    TempFolder temp;
    // The outside link points back at arbre itself, so any walk that followed links would loop.
    QVERIFY(makeTree(temp.filePath("arbre"), 30, temp.filePath("arbre")));
    QVERIFY(temp.makeFolder("pris"));
    QVERIFY(temp.makeFolder("pris/arbre"));
    QCOMPARE(::symlink("arbre", temp.filePath("lienarbre").constData()), 0);
    const auto before = snapshot(temp.path());
    CountingProgress progress;
    const QByteArray to = destination.isEmpty() ? temp.path() : temp.filePath(destination);
    // Both copy and move run for each row, and each must leave temp unchanged.
    for (const bool moving : {false, true}) {
        const OperationOutcome outcome =
            moving ? m_fs.moveFolder(temp.filePath("arbre"), to, progress)
                   : m_fs.copyFolder(temp.filePath("arbre"), to, progress);
        if (result == int(OperationResult::AccessDenied)) // a missing folder: the system's number
            QVERIFY(outcome.result != int(OperationResult::Success));
        else
            QCOMPARE(outcome.result, result);
        QCOMPARE(snapshot(temp.path()), before);
    }
}

void TestFileopsPlatform::folderCopyCancelLeavesNoTarget()
{
    TempFolder temp;
    QVERIFY(makeTree(temp.filePath("arbre"), 200, temp.path()));
    QVERIFY(temp.makeFolder("dest"));
    CountingProgress progress;
    // Cancels at the 50th advance, partway through the copy.
    progress.cancelAt = 50;
    const OperationOutcome outcome =
        m_fs.copyFolder(temp.filePath("arbre"), temp.filePath("dest"), progress);
    QCOMPARE(outcome.result, int(OperationResult::Cancelled));
    // Everything copied before the cancel has been removed again.
    QVERIFY(snapshot(temp.filePath("dest")).isEmpty());
    CountingProgress measuring;
    // This second run cancels during measurement, before anything is copied.
    measuring.cancelWhileMeasuring = true;
    QCOMPARE(m_fs.copyFolder(temp.filePath("arbre"), temp.filePath("dest"), measuring).result,
             int(OperationResult::Cancelled));
    QVERIFY(snapshot(temp.filePath("dest")).isEmpty());
}

void TestFileopsPlatform::folderMoveWithinAndAcross()
{
    TempFolder temp;
    QTemporaryDir shm(QStringLiteral("/dev/shm/kalmero-test-XXXXXX"));
    // The first move stays on one file system.
    QVERIFY(makeTree(temp.filePath("arbre"), 300, temp.path()));
    QVERIFY(temp.makeFolder("dest"));
    const auto source = snapshot(temp.filePath("arbre"));
    CountingProgress progress;
    QCOMPARE(m_fs.moveFolder(temp.filePath("arbre"), temp.filePath("dest"), progress).result,
             int(OperationResult::Success));
    QVERIFY(!exists(temp.filePath("arbre")));
    QCOMPARE(snapshot(temp.filePath("dest/arbre")), source);
    const QByteArray other = otherFileSystem(shm, temp);
    if (other.isEmpty())
        QSKIP("no second file system to move to");
    // The second move crosses to the other file system.
    QCOMPARE(m_fs.moveFolder(temp.filePath("dest/arbre"), other, progress).result,
             int(OperationResult::Success));
    QVERIFY(!exists(temp.filePath("dest/arbre")));
    QCOMPARE(snapshot(other + "/arbre"), source);
}

void TestFileopsPlatform::folderMoveAcrossWholeOrNothing_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a cancel
    QTest::newRow("cancelled halfway") << false;
    QTest::newRow("destination full halfway") << true;
}

// A move across file systems that stops during its copy leaves the source as it was and no
// partial copy.
void TestFileopsPlatform::folderMoveAcrossWholeOrNothing()
{
    QFETCH(bool, fullDisk);
    TempFolder temp;
    QTemporaryDir shm(QStringLiteral("/dev/shm/kalmero-test-XXXXXX"));
    std::optional<LoopDisk> disk;
    if (fullDisk)
        disk.emplace(1024);
    if (disk && !disk->isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + disk->whyNot()));
    const QByteArray other = disk ? disk->mountPoint() : otherFileSystem(shm, temp);
    if (other.isEmpty())
        QSKIP("no second file system to move to");
    // Plain files only (a vfat disk keeps no links), three times the room of the small disk.
    QVERIFY(temp.makeFolder("arbre"));
    // 48 files of 64 * 1024 bytes each, 3 MiB in all, spread over d0 to d3 by i % 4.
    for (int i = 0; i < 48; ++i) {
        const QByteArray folder = "arbre/d" + QByteArray::number(i % 4);
        // makeFolder fails for a folder made on an earlier turn, so an existing folder is
        // accepted.
        QVERIFY(temp.makeFolder(folder) || exists(temp.filePath(folder)));
        QVERIFY(temp.makeFile(folder + "/f" + QByteArray::number(i), 64 * 1024));
    }
    const auto source = snapshot(temp.filePath("arbre"));
    CountingProgress progress;
    // The full-disk row never cancels; it must stop on lack of room instead.
    progress.cancelAt = fullDisk ? -1 : 30;
    const OperationOutcome outcome = m_fs.moveFolder(temp.filePath("arbre"), other, progress);
    QCOMPARE(outcome.result,
             int(fullDisk ? OperationResult::DiskFull : OperationResult::Cancelled));
    QCOMPARE(snapshot(temp.filePath("arbre")), source);
    // No partial copy is left in the destination.
    QVERIFY(!exists(other + "/arbre"));
}

// The copy is complete before the source goes: an entry the source cannot lose stops the
// removal, and every entry is then whole in the destination, the rest also in the source.
void TestFileopsPlatform::folderMoveAcrossSourceRemovalFails()
{
    TempFolder temp;
    QTemporaryDir shm(QStringLiteral("/dev/shm/kalmero-test-XXXXXX"));
    const QByteArray other = otherFileSystem(shm, temp);
    if (other.isEmpty())
        QSKIP("no second file system to move to");
    QVERIFY(makeTree(temp.filePath("arbre"), 200, temp.path()));
    // makeTree places f4 in d4, since 4 % 11 and 4 % 10 both give 4.
    const QByteArray fixed = temp.filePath("arbre/d4/f4");
    if (!setImmutable(fixed, true))
        QSKIP("this file system keeps no immutable flag");
    const auto source = snapshot(temp.filePath("arbre"));
    CountingProgress progress;
    // 200 files, 11 folders and 2 links make 213 entries, so the copy's own count stays below 300.
    progress.cancelAt = 300; // heard during the copy only
    const OperationOutcome outcome = m_fs.moveFolder(temp.filePath("arbre"), other, progress);
    // The flag is cleared before any check, so a failed QCOMPARE does not leave a file that cannot
    // be removed.
    setImmutable(fixed, false);
    QCOMPARE(outcome.result, int(OperationResult::AccessDenied));
    QCOMPARE(snapshot(other + "/arbre"), source);
    // mid(2) strips the "F:" tag from the snapshot value.
    QCOMPARE(readFile(fixed), source.value("d4/f4").mid(2));
    const auto left = snapshot(temp.filePath("arbre"));
    // Every entry still in the source is unchanged, and the size check below shows some were
    // removed.
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        QCOMPARE(it.value(), source.value(it.key()));
    QVERIFY(left.size() < source.size());
}

void TestFileopsPlatform::folderOperationsLeaveOtherMounts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("kind");
    // An empty mountAt mounts over arbre itself.
    QTest::addColumn<QByteArray>("mountAt"); // inside arbre
    QTest::newRow("delete, bind of the same file system")
        << "delete" << int(TestMount::Bind) << QByteArray("d1/monte");
    QTest::newRow("delete, tmpfs") << "delete" << int(TestMount::Tmpfs) << QByteArray("d1/monte");
    QTest::newRow("delete, the folder itself a bind")
        << "delete" << int(TestMount::Bind) << QByteArray();
    QTest::newRow("copy, bind") << "copy" << int(TestMount::Bind) << QByteArray("d1/monte");
    // The move rows mount directly on d1.
    QTest::newRow("move across, tmpfs") << "move" << int(TestMount::Tmpfs) << QByteArray("d1");
    QTest::newRow("move across, bind") << "move" << int(TestMount::Bind) << QByteArray("d1");
}

// What a volume or a bind mounted inside the folder holds is never acted on, and the
// operation says it could not complete.
void TestFileopsPlatform::folderOperationsLeaveOtherMounts()
{
    QFETCH(QString, operation);
    QFETCH(int, kind);
    QFETCH(QByteArray, mountAt);
    TempFolder temp;
    QTemporaryDir shm(QStringLiteral("/dev/shm/kalmero-test-XXXXXX"));
    QVERIFY(temp.makeFolder("volume"));
    QVERIFY(makeTree(temp.filePath("arbre"), 60, temp.path()));
    QVERIFY(temp.makeFolder("dest"));
    QVERIFY(temp.makeFolder("arbre/d1/monte"));
    const QByteArray at = temp.filePath(mountAt.isEmpty() ? "arbre" : "arbre/" + mountAt);
    TestMount mount(TestMount::Kind(kind), at, temp.filePath("volume"));
    if (!mount.isMounted())
        QSKIP("cannot mount here");
    // Written after mounting, so the file lives in the mounted volume.
    QVERIFY(writeFile(at + "/garde.txt", "intact"));
    const auto volume = snapshot(at);
    const auto before = snapshot(temp.filePath("arbre"));
    // A move needs a second file system; copy and delete use dest.
    const QByteArray destination =
        operation == "move" ? otherFileSystem(shm, temp) : temp.filePath("dest");
    if (destination.isEmpty())
        QSKIP("no second file system to move to");
    CountingProgress progress;
    const QByteArray arbre = temp.filePath("arbre");
    const OperationOutcome outcome = operation == "delete" ? m_fs.deleteFolder(arbre, progress)
                                     : operation == "copy"
                                         ? m_fs.copyFolder(arbre, destination, progress)
                                         : m_fs.moveFolder(arbre, destination, progress);
    // The result names the mount it stopped at.
    QCOMPARE(outcome.result, int(OperationResult::OtherVolumeInside));
    QCOMPARE(outcome.path, at);
    QCOMPARE(snapshot(at), volume);
    // When a delete meets a mount below arbre, it removes everything else, leaving only d1, the
    // mount point and the file inside it.
    if (operation != "delete" || mountAt.isEmpty())
        QCOMPARE(snapshot(arbre), before);
    else
        QCOMPARE(snapshot(arbre).keys(),
                 (QList<QByteArray>{"d1", mountAt, mountAt + "/garde.txt"}));
    // No copy of arbre exists at the destination, whichever operation ran.
    QVERIFY(!exists(destination + "/arbre"));
}

// A user who is not root cancels a copy of read-only folders: nothing of the copy stays, and
// the same copy then goes through.
void TestFileopsPlatform::folderCopyCancelledByUnprivilegedUser()
{
    TempFolder temp;
    QVERIFY(temp.makeFolder("dest"));
    QVERIFY(makeTree(temp.filePath("arbre"), 300, temp.path()));
    const auto source = snapshot(temp.filePath("arbre"));
    // Handing temp and dest to nobody lets that user create and remove entries there.
    QCOMPARE(::chown(temp.path().constData(), NobodyId, NobodyId), 0);
    QCOMPARE(::chown(temp.filePath("dest").constData(), NobodyId, NobodyId), 0);
    // sous was 0700 and owned by the test user; 0755 lets nobody read it.
    QCOMPARE(::chmod(temp.filePath("arbre/d0/sous").constData(), 0755), 0);
    for (int d = 0; d < 10; ++d)
        ::chmod(temp.filePath("arbre/d" + QByteArray::number(d)).constData(), 0555);
    const int status = runAsNobody([&] {
        CountingProgress progress;
        // 313 entries make a total of 314, so 280 cancels late in the copy.
        progress.cancelAt = 280;
        // Each non-zero status tells which step failed.
        if (m_fs.copyFolder(temp.filePath("arbre"), temp.filePath("dest"), progress).result !=
            OperationResult::Cancelled)
            return 1;
        if (!snapshot(temp.filePath("dest")).isEmpty())
            return 2;
        progress.cancelAt = -1;
        return m_fs.copyFolder(temp.filePath("arbre"), temp.filePath("dest"), progress).result ==
                       OperationResult::Success
                   ? 0
                   : 3;
    });
    QCOMPARE(status, 0);
    QCOMPARE(snapshot(temp.filePath("dest/arbre")), source);
    // Write permission is given back so that both trees can be removed.
    for (const QByteArray &folder : {temp.filePath("arbre"), temp.filePath("dest/arbre")})
        for (int d = 0; d < 10; ++d)
            ::chmod((folder + "/d" + QByteArray::number(d)).constData(), 0755);
}

// A large file moves the progress while it is copied, and a cancel is heard within it.
void TestFileopsPlatform::largeFileCopyProgressAndCancel()
{
    TempFolder temp;
    QVERIFY(temp.makeFolder("arbre"));
    QVERIFY(temp.makeFolder("dest"));
    QVERIFY(temp.makeFileWithContent("arbre/petit.txt", "petit"));
    // 80 << 20 is 83,886,080 bytes.
    constexpr qint64 Size = qint64(80) << 20;
    QFile video(QFile::decodeName(temp.filePath("arbre/video.mkv")));
    // Resizing an empty new file makes it sparse, so it takes almost no disk space.
    QVERIFY(video.open(QIODevice::WriteOnly) && video.resize(Size)); // sparse
    video.close();
    CountingProgress progress;
    // Cancels once the reported byte count reaches half the large file.
    progress.cancelAtBytes = Size / 2;
    QCOMPARE(m_fs.copyFolder(temp.filePath("arbre"), temp.filePath("dest"), progress).result,
             int(OperationResult::Cancelled));
    QVERIFY(!exists(temp.filePath("dest/arbre")));
    // Size + 5: the five bytes of petit.txt are counted with the large file.
    QCOMPARE(progress.totalBytes, Size + 5);
    // At least four byte reports before the halfway cancel show progress comes in pieces within
    // one file.
    QVERIFY2(progress.byteSteps >= 4, qPrintable(QString::number(progress.byteSteps)));
    QVERIFY(progress.lastBytes < Size);

    CountingProgress whole;
    QCOMPARE(m_fs.copyFolder(temp.filePath("arbre"), temp.filePath("dest"), whole).result,
             int(OperationResult::Success));
    // The complete copy reports every byte.
    QCOMPARE(whole.lastBytes, Size + 5);
    QCOMPARE(QFileInfo(QFile::decodeName(temp.filePath("dest/arbre/video.mkv"))).size(), Size);
}

void TestFileopsPlatform::folderMoveAcrossKeepsWhatItCannotCopy()
{
    TempFolder temp;
    QTemporaryDir shm(QStringLiteral("/dev/shm/kalmero-test-XXXXXX"));
    const QByteArray other = otherFileSystem(shm, temp);
    if (other.isEmpty())
        QSKIP("no second file system to move to");
    QVERIFY(makeTree(temp.filePath("arbre"), 40, temp.path()));
    // A socket is passed over by a copy: the move must not remove it either.
    QCOMPARE(::mknod(temp.filePath("arbre/d3/prise").constData(), S_IFSOCK | 0600, 0), 0);
    const auto source = snapshot(temp.filePath("arbre"));
    CountingProgress progress;
    QVERIFY(m_fs.moveFolder(temp.filePath("arbre"), other, progress).result !=
            int(OperationResult::Success));
    struct stat st;
    QCOMPARE(::lstat(temp.filePath("arbre/d3/prise").constData(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    const auto left = snapshot(temp.filePath("arbre"));
    const auto moved = snapshot(other + "/arbre");
    // Each source entry must survive whole in the source, the destination or both.
    for (auto it = source.cbegin(); it != source.cend(); ++it)
        QVERIFY2(left.value(it.key()) == it.value() || moved.value(it.key()) == it.value(),
                 it.key().constData());
}

void TestFileopsPlatform::folderLinkMovedAcrossAsALink()
{
    TempFolder temp;
    QTemporaryDir shm(QStringLiteral("/dev/shm/kalmero-test-XXXXXX"));
    const QByteArray other = otherFileSystem(shm, temp);
    if (other.isEmpty())
        QSKIP("no second file system to move to");
    QVERIFY(makeTree(temp.filePath("vrai"), 20, temp.path()));
    // An absolute link to a folder, moved across file systems below.
    QCOMPARE(::symlink(temp.filePath("vrai").constData(), temp.filePath("lien").constData()), 0);
    const auto linked = snapshot(temp.filePath("vrai"));
    CountingProgress progress;
    QCOMPARE(m_fs.moveFolder(temp.filePath("lien"), other, progress).result,
             int(OperationResult::Success));
    QVERIFY(!exists(temp.filePath("lien")));
    char target[4096];
    const ssize_t n = ::readlink((other + "/lien").constData(), target, sizeof target);
    // The moved link keeps its exact absolute target.
    QCOMPARE(QByteArray(target, int(qMax<ssize_t>(0, n))), temp.filePath("vrai"));
    QCOMPARE(snapshot(temp.filePath("vrai")), linked);
}

void TestFileopsPlatform::folderDeleteNeverFollowsLinks()
{
    TempFolder temp;
    QVERIFY(temp.makeFolder("dehors"));
    QVERIFY(temp.makeFileWithContent("dehors/garde.txt", "intact"));
    QVERIFY(makeTree(temp.filePath("arbre"), 300, temp.filePath("dehors")));
    ::chmod(temp.filePath("arbre/d2/f2").constData(), 0444);
    CountingProgress progress;
    progress.cancelAt = 100;
    // A cancelled delete leaves arbre in place, even if part of it is gone.
    QCOMPARE(m_fs.deleteFolder(temp.filePath("arbre"), progress).result,
             int(OperationResult::Cancelled));
    QVERIFY(exists(temp.filePath("arbre")));
    progress.cancelAt = -1;
    QCOMPARE(m_fs.deleteFolder(temp.filePath("arbre"), progress).result,
             int(OperationResult::Success));
    QVERIFY(!exists(temp.filePath("arbre")));
    QCOMPARE(readFile(temp.filePath("dehors/garde.txt")), QByteArray("intact"));
    // A link to a folder: the link goes, the folder stays.
    QCOMPARE(::symlink("dehors", temp.filePath("lien").constData()), 0);
    // Deleting a link to a folder removes the link alone.
    QCOMPARE(m_fs.deleteFolder(temp.filePath("lien"), progress).result,
             int(OperationResult::Success));
    QVERIFY(!exists(temp.filePath("lien")));
    QCOMPARE(readFile(temp.filePath("dehors/garde.txt")), QByteArray("intact"));
}

void TestFileopsPlatform::freeSpaceAndMountPoint()
{
    TempFolder temp;
    QVERIFY(temp.makeFolder("a"));
    DiskSpace space;
    // freeSpace returns an error value that is false on success; a missing path gives a true one.
    QVERIFY(!m_fs.freeSpace(temp.filePath("a"), &space));
    QVERIFY(space.bytesPerBlock > 0);
    QVERIFY(space.totalBlocks >= space.freeBlocks);
    QVERIFY(m_fs.freeSpace(temp.filePath("absent"), &space));
    QCOMPARE(m_fs.mountPointOf("/"), QByteArray("/"));
    QTemporaryDir shm(QStringLiteral("/dev/shm/kalmero-test-XXXXXX"));
    if (!otherFileSystem(shm, temp).isEmpty())
        QCOMPARE(m_fs.mountPointOf(QFile::encodeName(shm.path())), QByteArray("/dev/shm"));
}

void TestFileopsPlatform::fullDiskKeepsOldTarget()
{
    LoopDisk disk(1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + disk.whyNot()));
    TempFolder from;
    const QByteArray target = disk.mountPoint() + "/cible.bin";
    QVERIFY(writeFile(target, QByteArray(100 * 1024, 'a')));
    struct statvfs figures;
    QCOMPARE(::statvfs(disk.mountPoint().constData(), &figures), 0);
    // Free blocks for an unprivileged user times the fragment size gives the room left in bytes.
    const qint64 room = qint64(figures.f_bavail * figures.f_frsize);
    // Filling all but 20 KiB leaves too little room for the 200 KiB copy below.
    QVERIFY(writeFile(disk.mountPoint() + "/remplissage", QByteArray(room - 20 * 1024, 'r')));
    QVERIFY(from.makeFileWithContent("cible.bin", QByteArray(200 * 1024, 'b')));
    QCOMPARE(m_fs.copyFile(from.filePath("cible.bin"), target).code(),
             int(ErrorCatalogue::DiskFull));
    // The failed copy leaves the old 100 KiB target as it was.
    QCOMPARE(readFile(target), QByteArray(100 * 1024, 'a'));
    QVERIFY(!leftoverTemporary(disk.mountPoint()));
}

QTEST_GUILESS_MAIN(TestFileopsPlatform)
#include "test_fileops_platform.moc"
