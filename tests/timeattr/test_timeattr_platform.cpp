// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/attributetable.h"
#include "core/common/errorcatalogue.h"
#include "platform/linux/dosattributes.h"
#include "platform/linux/linuxfilesystem.h"
#include "support/support_loopdisk.h"
#include "support/support_testmount.h"
#include "support/support_unprivileged.h"
#include "support/tempfolder.h"
#include "timeattr/sambarecords.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Used as both the user id and the group id when a child drops root, and when files are handed
// over with chown.
constexpr uid_t Nobody = 65534;

// Declared zeroed ("Times t{};"): GCC at -O3 does not see that QVERIFY returns when a read
// fails, and warns that the fields may be used unset.
struct Times
{
    struct statx_timestamp access, write;
};

// Only the access and write times are asked for. On failure it returns false and leaves *times as
// it was.
bool readTimes(const QByteArray &path, Times *times)
{
    struct statx status;
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_ATIME | STATX_MTIME, &status) != 0)
        return false;
    times->access = status.stx_atime;
    times->write = status.stx_mtime;
    return true;
}

// Only the permission and set-id bits are kept. stat follows links. mode_t(-1) on failure matches
// no mode a test expects.
mode_t modeOf(const QByteArray &path)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

// The stored word's value as getfattr shows it; "-" when there is none.
QByteArray storedText(const QByteArray &path)
{
    // Without getfattr the attribute is read directly into 64 bytes. A longer value then fails
    // with ERANGE and shows as "-".
    const QString getfattr = QStandardPaths::findExecutable(QStringLiteral("getfattr"));
    if (getfattr.isEmpty()) {
        char value[64];
        const ssize_t length = ::getxattr(path.constData(), "user.DOSATTRIB", value, 64);
        return length < 0 ? QByteArray("-") : QByteArray(value, length);
    }
    QProcess process;
    // --only-values prints the value alone, so the output compares directly with texts such as
    // "0x22".
    process.start(getfattr, {QStringLiteral("--only-values"), QStringLiteral("-n"),
                             QStringLiteral("user.DOSATTRIB"), QString::fromLocal8Bit(path)});
    process.waitForFinished();
    // A nonzero exit, such as a missing attribute or file, reads as "-".
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray("-");
}

// The raw stored value of the entry itself, whatever its length; "-" when there is none.
QByteArray storedValue(const QByteArray &path)
{
    // lgetxattr reads the entry's own attribute, never a link target's. A value over 4096 bytes
    // fails and reads as "-".
    QByteArray value(4096, '\0');
    const ssize_t length = ::lgetxattr(path.constData(), "user.DOSATTRIB", value.data(), 4096);
    // The buffer is cut to the length read, so a binary record compares byte for byte.
    return length < 0 ? QByteArray("-") : value.left(length);
}

// What any change to an entry shows: its mode, its status change time and its stored value.
QByteArray snapshot(const QByteArray &path, bool follow)
{
    // Writing the mode or an extended attribute moves the status change time, kept here to the
    // nanosecond. Equal snapshots before and after therefore show that nothing was written. A
    // missing entry reads as "gone".
    struct statx status;
    if (::statx(AT_FDCWD, path.constData(), follow ? 0 : AT_SYMLINK_NOFOLLOW,
                STATX_MODE | STATX_CTIME | STATX_MTIME, &status) != 0)
        return "gone";
    // The mode is in octal and includes the file type. For example, a regular 0644 file with
    // stored word 0x20 reads "100644 5.7 3 0x20". With follow false the stored value is left out.
    return QByteArray::number(status.stx_mode, 8) + ' ' +
           QByteArray::number(qint64(status.stx_ctime.tv_sec)) + '.' +
           QByteArray::number(status.stx_ctime.tv_nsec) + ' ' +
           QByteArray::number(qint64(status.stx_mtime.tv_sec)) + ' ' +
           (follow ? storedValue(path) : QByteArray());
}

// Makes `name` in `folder` as the kind asks: a link to `target`, a named pipe, a socket or a
// device node; false where the system refuses.
bool makeEntry(const TempFolder &folder, const QByteArray &name, const QByteArray &kind,
               const QByteArray &target)
{
    const QByteArray path = folder.filePath(name);
    // Both link kinds are made the same way. A dangling link only points at a name that was never
    // made.
    if (kind == "link" || kind == "dangling link")
        return ::symlink(target.constData(), path.constData()) == 0;
    if (kind == "pipe")
        return ::mkfifo(path.constData(), 0664) == 0;
    // Making a device node needs privilege. Where it is refused, false makes the caller skip the
    // row.
    if (kind == "device")
        return ::mknod(path.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    // Any other kind is a socket. Binding a Unix socket to a path creates the socket file, which
    // stays after the descriptor is closed.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its NUL, so a path as long as the array is refused. The
    // address was zeroed, so the NUL is already in place.
    if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Runs `work` in a child that has dropped root for the unprivileged user; its exit code is the
// error code it got (0 for success).
int asNobody(const std::function<AppError()> &work)
{
    // Only the exit code crosses the fork. An AppError's code comes back clamped to 253, a failed
    // drop gives 254, and -1 means the child did not exit by itself.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, because after setuid the process could no longer change it.
        if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(254);
        // The work runs in the child, so only what it does on disk is seen by the parent, not what
        // it changes in memory.
        const AppError error = work();
        ::_exit(error ? qMin(error.code(), 253) : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The content of a file, or "-" when there is none.
QByteArray contentOf(const QByteArray &path)
{
    // A missing or unreadable file gives "-", which the tests use for an absent .hidden. An empty
    // file gives an empty array instead.
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-");
}

// Every name in the folder, hidden ones too, sorted by bytes.
QByteArrayList entriesOf(const QByteArray &folder)
{
    QByteArrayList names;
    DIR *dir = ::opendir(folder.constData());
    // When the folder cannot be opened the loop does not run, and the result is an empty list.
    while (const dirent *entry = dir ? ::readdir(dir) : nullptr)
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(entry->d_name);
    if (dir)
        ::closedir(dir);
    // Sorting makes the result independent of the order readdir returns.
    std::sort(names.begin(), names.end());
    return names;
}

// The names the listing reads as hidden, sorted by bytes.
QByteArrayList hiddenInListing(const LinuxFileSystem &fileSystem, const QByteArray &folder)
{
    QByteArrayList names;
    // The program's listing decides what is hidden. This only keeps the names carrying the Hidden
    // bit, so a stored word, a .hidden line or a dot name all count alike.
    for (const ListedFile &file : fileSystem.listFiles(folder).files)
        if (file.attributes & Attribute::Hidden)
            names.append(file.name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// init gives every test a fresh temporary folder. Tests that need user attributes skip when the
// probe in init could not store one.
class TestTimeAttrPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void setFileTimes_data();
    void setFileTimes();
    void setFileTimesRefusals_data();
    void setFileTimesRefusals();
    void setFileTimesInFolder_data();
    void setFileTimesInFolder();
    void timesTheDiskCannotKeep_data();
    void timesTheDiskCannotKeep();
    void runStopsWhereTheDiskCannotKeepTheTimes_data();
    void runStopsWhereTheDiskCannotKeepTheTimes();
    void setAttributes_data();
    void setAttributes();
    void setAttributesInFolderStopsAtFirstFailure();
    void setAttributesThroughLink();
    void setAttributesOfMissingFile();
    void ownerChangesReadOnlyFile();
    void otherUserRefusedWithNothingWritten();
    void fileSystemWithoutUserAttributes();
    void refusedEntriesLeftAsTheyWere_data();
    void refusedEntriesLeftAsTheyWere();
    void timesSetOnTheLinkItself_data();
    void timesSetOnTheLinkItself();
    void sambaRecordKept_data();
    void sambaRecordKept();
    void unknownValueNeverOverwritten_data();
    void unknownValueNeverOverwritten();
    void sambaLibraryReadsWhatIsWritten();
    void copyKeepsALongRecord();
    void clearingReadOnlyFollowsTheUmask_data();
    void clearingReadOnlyFollowsTheUmask();
    void hiddenListFollowsTheHiddenBox_data();
    void hiddenListFollowsTheHiddenBox();
    void namesListedInTheFolderReadAsHidden_data();
    void namesListedInTheFolderReadAsHidden();
    void hiddenListInAFolderTheUserMayNotWrite_data();
    void hiddenListInAFolderTheUserMayNotWrite();

private:
    // A tmpfs at `name` in the temporary folder where mounting is allowed, else a plain folder
    // there; its path. The mount goes with the test.
    QByteArray smallFolder(const QByteArray &name);
    // Holds the tmpfs made by smallFolder. init resets it before replacing m_folder, so the mount
    // is gone before its folder is removed.
    std::unique_ptr<TestMount> m_mount;
    // True when the temporary folder's file system accepted a user.DOSATTRIB value in init.
    bool m_xattrs = false;
    std::unique_ptr<TempFolder> m_folder;
    LinuxFileSystem m_fileSystem;
};

void TestTimeAttrPlatform::init()
{
    // The write bits given back on clearing read-only follow the umask.
    ::umask(022);
    m_mount.reset();
    // Replacing the pointer destroys the previous test's folder, which removes it.
    m_folder = std::make_unique<TempFolder>();
    QVERIFY(m_folder->makeFile("probe"));
    // The probe file stays in the folder, so listings of the folder include it.
    m_xattrs = m_folder->setStoredAttributes("probe", 0x20);
}

void TestTimeAttrPlatform::setFileTimes_data()
{
    QTest::addColumn<qint64>("access");
    QTest::addColumn<qint64>("write");
    // Access and write differ by one second, so a swapped pair would fail.
    QTest::newRow("ordinary") << qint64(1007539623) << qint64(1007539624);
    // A negative count of seconds: a time before 1970.
    QTest::newRow("before 1970") << qint64(-618066000) << qint64(-618066000);
    // 4102444800 is above 2147483647, so it needs more than 32-bit seconds.
    QTest::newRow("far ahead") << qint64(4102444800) << qint64(4102444799);
}

void TestTimeAttrPlatform::setFileTimes()
{
    QFETCH(qint64, access);
    QFETCH(qint64, write);
    QVERIFY(m_folder->makeFile("f.txt", 3));
    const QByteArray path = m_folder->filePath("f.txt");
    // A null AppError means success, hence the negation.
    QVERIFY(!m_fileSystem.setFileTimes(path, access, write));
    Times times{};
    QVERIFY(readTimes(path, &times));
    QCOMPARE(qint64(times.access.tv_sec), access);
    QCOMPARE(qint64(times.write.tv_sec), write);
    // The nanoseconds must be 0: whole seconds are written, and nothing remains of the times the
    // file was created with.
    QCOMPARE(times.access.tv_nsec, 0u);
    QCOMPARE(times.write.tv_nsec, 0u);
}

void TestTimeAttrPlatform::setFileTimesRefusals_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    // The tests run as root, who could write the file: the attribute refuses all the same.
    QTest::newRow("read-only") << QByteArray("ro.txt") << 0444
                               << int(ErrorCatalogue::PermissionDenied);
    // Mode 0: not even the owner may read or write.
    QTest::newRow("no permission at all")
        << QByteArray("none.txt") << 0 << int(ErrorCatalogue::PermissionDenied);
    // A mode of -1 means the file is never made.
    QTest::newRow("missing") << QByteArray("missing.txt") << -1
                             << int(ErrorCatalogue::FileNotFound);
}

// The file's attributes make it read-only, so root is refused like anyone else and no time may
// change.
void TestTimeAttrPlatform::setFileTimesRefusals()
{
    QFETCH(QByteArray, name);
    QFETCH(int, mode);
    QFETCH(int, code);
    const QByteArray path = m_folder->filePath(name);
    Times before{};
    // Only a file that was made has times to compare afterwards.
    if (mode >= 0) {
        QVERIFY(m_folder->makeFile(name, 1));
        QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
        QVERIFY(readTimes(path, &before));
    }
    // The code is compared even on success, so a call that wrongly succeeds fails the row with
    // code 0.
    QCOMPARE(m_fileSystem.setFileTimes(path, 1000000000, 1000000000).code(), code);
    if (mode >= 0) {
        Times after{};
        QVERIFY(readTimes(path, &after));
        // The write time must match to the nanosecond; the access time is compared to the second.
        QCOMPARE(after.write.tv_sec, before.write.tv_sec);
        QCOMPARE(after.write.tv_nsec, before.write.tv_nsec);
        QCOMPARE(after.access.tv_sec, before.access.tv_sec);
    }
}

void TestTimeAttrPlatform::setFileTimesInFolder_data()
{
    QTest::addColumn<int>("files");
    QTest::newRow("a few") << 5;
    // With 5000 files the refusals at names[1] and names[4998] fall in different halves of the
    // list.
    QTest::newRow("enough for two threads") << 5000;
}

void TestTimeAttrPlatform::setFileTimesInFolder()
{
    QFETCH(int, files);
    QList<QByteArray> names;
    for (int i = 0; i < files; ++i) {
        names.append("f" + QByteArray::number(i));
        QVERIFY(m_folder->makeFile(names.last()));
    }
    // One refusal in each half, and a name that has gone.
    const QByteArray first = m_folder->filePath(names[1]);
    const QByteArray last = m_folder->filePath(names[files - 2]);
    QCOMPARE(::chmod(first.constData(), 0444), 0);
    // 0555 also has no write bit, so it is refused like 0444.
    QCOMPARE(::chmod(last.constData(), 0555), 0);
    // "gone" is never made, so it is the third refusal.
    names.append("gone");
    const TimesWritten run =
        m_fileSystem.setFileTimesInFolder(m_folder->path(), names, 1000000000, 1000000001);
    // 3 = the two read-only files plus the missing name. The run goes on past each refusal.
    QCOMPARE(run.refused, 3);
    // The temporary folder keeps the year 2001, so no file is reported as unkept.
    QVERIFY(run.unkept.isEmpty());
    for (int i = 0; i < files; ++i) {
        Times times{};
        QVERIFY(readTimes(m_folder->filePath(names[i]), &times));
        // A refused file keeps the write time it was made with, which cannot be 1000000001.
        const bool refused = i == 1 || i == files - 2;
        QCOMPARE(times.write.tv_sec == 1000000001, !refused);
        // Access times are checked only on files that were written.
        if (!refused)
            QCOMPARE(qint64(times.access.tv_sec), qint64(1000000000));
    }
}

namespace {

constexpr qint64 Before = 1000000000; // 2001-09-09 01:46:40 UTC
// Together with Int32Last, this is the range of 32-bit signed seconds.
constexpr qint64 Int32First = -2147483648LL;
constexpr qint64 Int32Last = 2147483647LL;
// (1 << 34) - 1 + Int32First = 17179869183 - 2147483648 = 15032385535 seconds. That is the last
// second 34 bits of seconds reach when counted from the 32-bit lowest value.
constexpr qint64 Ext4Last = (1LL << 34) - 1 + Int32First; // 2446-05-10 22:38:55 UTC

// Builds the time as a UTC QDateTime and counts seconds since the epoch, negative before 1970.
qint64 utcSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
        .toSecsSinceEpoch();
}

// A disk of the kind the row names mounted at `at` (tmpfs), or in a loop image; whyNot says
// why it could not be.
struct TestDisk
{
    // A tmpfs is mounted at `at`. Any other type gets a 4096 KiB loop image, whose own mount point
    // becomes `folder` and `at` is not used.
    TestDisk(const QString &type, const QStringList &options, const QByteArray &at)
    {
        if (type == QLatin1String("tmpfs")) {
            QVERIFY(::mkdir(at.constData(), 0755) == 0);
            mount = std::make_unique<TestMount>(TestMount::Tmpfs, at);
            folder = at;
            // whyNot stays empty when the disk is mounted; callers skip on any non-empty reason.
            if (!mount->isMounted())
                whyNot = QStringLiteral("tmpfs cannot be mounted here");
            return;
        }
        loop = std::make_unique<LoopDisk>(4096, type, options);
        // `folder` is set even when mounting failed, but callers skip before using it.
        folder = loop->mountPoint();
        if (!loop->isMounted())
            whyNot = loop->whyNot();
    }
    std::unique_ptr<TestMount> mount;
    std::unique_ptr<LoopDisk> loop;
    QByteArray folder;
    QString whyNot;
};

} // namespace

void TestTimeAttrPlatform::timesTheDiskCannotKeep_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<qint64>("earliest"); // the disk's range when it cannot keep `asked`,
    QTest::addColumn<qint64>("latest");   // else 1 and 0
    const QStringList none;
    // -q keeps mkfs quiet and -F lets it work on an image file. Inodes of 256 bytes hold extra
    // time bits, while 128-byte inodes keep only 32-bit seconds, as the ext2 rows expect.
    const QStringList ext4 = {"-q", "-F", "-I", "256"};
    const QStringList ext2 = {"-q", "-F", "-I", "128"};
    // FAT keeps even seconds only, so its last time ends on 58 seconds, not 59.
    const qint64 fatFirst = utcSeconds(1980, 1, 1), fatLast = utcSeconds(2107, 12, 31, 23, 59, 58);
    // Both ends of the picker lie inside what tmpfs keeps, so the row expects 1 and 0: kept.
    QTest::newRow("tmpfs, first day of the picker")
        << "tmpfs" << none << utcSeconds(1601, 1, 1) << 1LL << 0LL;
    QTest::newRow("tmpfs, last day of the picker")
        << "tmpfs" << none << utcSeconds(9999, 12, 31, 23, 59, 59) << 1LL << 0LL;
    QTest::newRow("ext4, within") << "ext4" << ext4 << utcSeconds(2400, 1, 1) << 1LL << 0LL;
    QTest::newRow("ext4, after") << "ext4" << ext4 << utcSeconds(2500, 1, 1) << Int32First
                                 << Ext4Last;
    QTest::newRow("ext4, before") << "ext4" << ext4 << utcSeconds(1900, 1, 1) << Int32First
                                  << Ext4Last;
    QTest::newRow("ext2 small inodes, within")
        << "ext2" << ext2 << utcSeconds(2038, 1, 1) << 1LL << 0LL;
    QTest::newRow("ext2 small inodes, after")
        << "ext2" << ext2 << utcSeconds(2039, 1, 1) << Int32First << Int32Last;
    // An odd second may come back one second early on vfat. The check allows a shortfall under 2
    // seconds, so this counts as kept.
    QTest::newRow("vfat, odd second kept to 2 seconds")
        << "vfat" << none << utcSeconds(2001, 1, 1, 12, 0, 1) << 1LL << 0LL;
    QTest::newRow("vfat, before") << "vfat" << none << utcSeconds(1979, 12, 31) << fatFirst
                                  << fatLast;
    QTest::newRow("vfat, after") << "vfat" << none << utcSeconds(2108, 1, 1) << fatFirst << fatLast;
}

void TestTimeAttrPlatform::timesTheDiskCannotKeep()
{
    QFETCH(QString, type);
    QFETCH(QStringList, options);
    QFETCH(qint64, asked);
    QFETCH(qint64, earliest);
    QFETCH(qint64, latest);
    // The "disk" path is used only by the tmpfs rows.
    const TestDisk disk(type, options, m_folder->filePath("disk"));
    if (!disk.whyNot.isEmpty())
        QSKIP(qPrintable(disk.whyNot));
    const QByteArray path = disk.folder + "/f.txt";
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    // Times start at Before, so an untouched file can be told from a written one.
    const struct timespec former[2] = {{time_t(Before), 0}, {time_t(Before), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, path.constData(), former, 0), 0);
    const TimesWritten run =
        m_fileSystem.setFileTimesInFolder(disk.folder, {"f.txt"}, asked, asked);
    // A time the disk cannot keep is reported through unkept, not counted as a refusal.
    QCOMPARE(run.refused, 0);
    Times times{};
    QVERIFY(readTimes(path, &times));
    // earliest greater than latest, as in 1 and 0, marks a row whose time is kept.
    if (earliest > latest) {
        QVERIFY(run.unkept.isEmpty());
        // asked minus the stored second is 0 or 1, the 1 covering vfat's even seconds.
        QVERIFY(asked - qint64(times.write.tv_sec) < 2);
        return;
    }
    // Stopped, named the file and the disk's range, and left the file as it was.
    QCOMPARE(run.unkept, QByteArray("f.txt"));
    QCOMPARE(run.earliest, earliest);
    QCOMPARE(run.latest, latest);
    QCOMPARE(qint64(times.write.tv_sec), Before);
    // vfat keeps only the date of the last access, so the access time reads back as the start of
    // Before's day, within 24 hours before it.
    QVERIFY(Before - qint64(times.access.tv_sec) < 24 * 3600);
    // The single-file form gives EOVERFLOW for the same time and also leaves the write time as it
    // was.
    QCOMPARE(m_fileSystem.setFileTimes(path, asked, asked), ErrorCatalogue::fromErrno(EOVERFLOW));
    QVERIFY(readTimes(path, &times));
    QCOMPARE(qint64(times.write.tv_sec), Before);
}

void TestTimeAttrPlatform::runStopsWhereTheDiskCannotKeepTheTimes_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("stopAt");
    QTest::newRow("a few, in turn") << 5 << 2;
    QTest::newRow("enough for two threads") << 5000 << 3000;
}

void TestTimeAttrPlatform::runStopsWhereTheDiskCannotKeepTheTimes()
{
    QFETCH(int, files);
    QFETCH(int, stopAt);
    // A folder on tmpfs, which keeps any date, where one file is a small ext2 disk's file
    // bound in its place: the run meets a disk that cannot keep 2100 in the middle.
    const TestDisk folder(QStringLiteral("tmpfs"), {}, m_folder->filePath("disk"));
    // A 1024 KiB ext2 with 128-byte inodes keeps only 32-bit seconds, so 2100 is beyond it.
    const LoopDisk small(1024, QStringLiteral("ext2"), {"-q", "-F", "-I", "128"});
    if (!folder.whyNot.isEmpty() || !small.isMounted())
        QSKIP(qPrintable(folder.whyNot + small.whyNot()));
    QList<QByteArray> names;
    for (int i = 0; i < files; ++i) {
        names.append("f" + QByteArray::number(i));
        const QByteArray path = folder.folder + '/' + names.last();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        const struct timespec former[2] = {{time_t(Before), 0}, {time_t(Before), 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), former, 0), 0);
    }
    // f0 is made read-only so the run meets one refusal before it stops.
    QCOMPARE(::chmod((folder.folder + "/f0").constData(), 0444), 0);
    const QByteArray bound = small.mountPoint() + "/bound";
    // If open fails, close(-1) returns -1, so one check covers both calls.
    QVERIFY(::close(::open(bound.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) == 0);
    const QByteArray place = folder.folder + '/' + names[stopAt];
    const struct timespec former[2] = {{time_t(Before), 0}, {time_t(Before), 0}};
    // The bound file starts at Before, so reading names[stopAt] afterwards shows whether the run
    // touched it.
    QCOMPARE(::utimensat(AT_FDCWD, bound.constData(), former, 0), 0);
    // Binding the ext2 file over names[stopAt] puts just that one entry on the small disk.
    const TestMount bind(TestMount::Bind, place, bound);
    QVERIFY(bind.isMounted());
    const qint64 asked = utcSeconds(2100, 1, 1);
    const TimesWritten run = m_fileSystem.setFileTimesInFolder(folder.folder, names, asked, asked);
    QCOMPARE(run.unkept, names[stopAt]);
    // The single refusal is f0; the stop is reported through unkept instead.
    QCOMPARE(run.refused, 1);
    QCOMPARE(run.earliest, Int32First);
    QCOMPARE(run.latest, Int32Last);
    // The files done before stay done; the one that stopped the run and those after it keep
    // their times.
    Times times{};
    // f1 comes before stopAt in both rows and was not refused, so it must carry the new time.
    QVERIFY(readTimes(folder.folder + "/f1", &times));
    QCOMPARE(qint64(times.write.tv_sec), asked);
    // Reading names[stopAt] goes through the bind to the ext2 file.
    for (int i = stopAt; i < files; ++i) {
        QVERIFY(readTimes(folder.folder + '/' + names[i], &times));
        QCOMPARE(qint64(times.write.tv_sec), Before);
    }
}

void TestTimeAttrPlatform::setAttributes_data()
{
    QTest::addColumn<bool>("inFolder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<quint32>("storedBefore");
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QByteArray>("storedAfter"); // "-": none
    QTest::addColumn<int>("modeAfter");
    // What fileDetails reports afterwards, from the stored word and the mode together.
    QTest::addColumn<quint32>("readBack");
    // The folder form makes its calls relative to the folder: the same table must hold.
    for (const bool inFolder : {false, true}) {
        auto row = [inFolder](const char *label) -> QTestData & {
            return QTest::addRow("%s, %s", label, inFolder ? "in folder" : "by path") << inFolder;
        };
        row("hidden and archive") << QByteArray("a.txt") << 0u << 0644 << 0x22u
                                  << QByteArray("0x22") << 0644 << 0x22u;
        // Read-only goes to the mode and not to the stored word: 0x27 is stored as 0x26, and 0664
        // loses its write bits to become 0444.
        row("all four") << QByteArray("a.txt") << 0u << 0664 << 0x27u << QByteArray("0x26") << 0444
                        << 0x27u;
        // 0 removes the stored word and gives write back under init's umask 022: 0444 becomes
        // 0644.
        row("normal clears all four")
            << QByteArray("a.txt") << 0x26u << 0444 << 0u << QByteArray("-") << 0644 << 0u;
        // 1 alone removes the stored 0x02 and takes the write bits from 0640, which becomes 0440.
        row("read-only replaces hidden")
            << QByteArray("a.txt") << 0x02u << 0640 << 1u << QByteArray("-") << 0440 << 1u;
        // The file is already 0444, so 0x21 stores 0x20, leaves the mode and reads back as 0x21.
        row("read-only file given others")
            << QByteArray("a.txt") << 0u << 0444 << 0x21u << QByteArray("0x20") << 0444 << 0x21u;
        row("same word again") << QByteArray("a.txt") << 0x20u << 0600 << 0x20u
                               << QByteArray("0x20") << 0600 << 0x20u;
        // The stored 0x20 reads back as 0x22, because a dot name is hidden by its name.
        row("dot file stays hidden") << QByteArray(".profile") << 0x22u << 0644 << 0x20u
                                     << QByteArray("0x20") << 0644 << 0x22u;
    }
}

void TestTimeAttrPlatform::setAttributes()
{
    QFETCH(bool, inFolder);
    QFETCH(QByteArray, name);
    QFETCH(quint32, storedBefore);
    QFETCH(int, modeBefore);
    QFETCH(quint32, word);
    QFETCH(QByteArray, storedAfter);
    QFETCH(int, modeAfter);
    QFETCH(quint32, readBack);
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    QVERIFY(m_folder->makeFile(name, 1));
    const QByteArray path = m_folder->filePath(name);
    // 0 means no word is stored before the call.
    if (storedBefore)
        QVERIFY(m_folder->setStoredAttributes(name, storedBefore));
    QCOMPARE(::chmod(path.constData(), mode_t(modeBefore)), 0);
    if (inFolder) {
        qsizetype written = -1;
        // written counts the names handled, so it is 1 for the single name.
        QVERIFY(!m_fileSystem.setAttributesInFolder(m_folder->path(), {name}, word, &written));
        QCOMPARE(written, 1);
    } else {
        QVERIFY(!m_fileSystem.setAttributes(path, word));
    }
    QCOMPARE(storedText(path), storedAfter);
    QCOMPARE(int(modeOf(path)), modeAfter);
    FileDetails details;
    QVERIFY(!m_fileSystem.fileDetails(path, &details));
    QCOMPARE(details.attributes, readBack);
}

void TestTimeAttrPlatform::setAttributesInFolderStopsAtFirstFailure()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    QVERIFY(m_folder->makeFile("a.txt", 1));
    QVERIFY(m_folder->makeFile("c.txt", 1));
    qsizetype written = -1;
    const AppError error = m_fileSystem.setAttributesInFolder(
        m_folder->path(), {"a.txt", "missing", "c.txt"}, 0x21, &written);
    QCOMPARE(error.code(), int(ErrorCatalogue::FileNotFound));
    QCOMPARE(written, 1);
    // The first file was written; nothing after the failure was.
    QCOMPARE(storedText(m_folder->filePath("a.txt")), QByteArray("0x20"));
    // 0x21 made a.txt read-only through its mode.
    QCOMPARE(modeOf(m_folder->filePath("a.txt")) & 0222, mode_t(0));
    QCOMPARE(storedText(m_folder->filePath("c.txt")), QByteArray("-"));
    QVERIFY(modeOf(m_folder->filePath("c.txt")) & S_IWUSR);
    written = -1;
    // A folder that does not exist fails before any name, so written is 0.
    QCOMPARE(
        m_fileSystem.setAttributesInFolder(m_folder->filePath("none"), {"a.txt"}, 0x20, &written)
            .code(),
        int(ErrorCatalogue::FileNotFound));
    QCOMPARE(written, 0);
}

void TestTimeAttrPlatform::setAttributesThroughLink()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    QVERIFY(m_folder->makeFile("target.txt", 1));
    QVERIFY(m_folder->setStoredAttributes("target.txt", 0x22));
    QCOMPARE(::chmod(m_folder->filePath("target.txt").constData(), 0444), 0);
    QCOMPARE(::symlink("target.txt", m_folder->filePath("link").constData()), 0);
    // A link carries no attributes of its own: the linked file is not reached through it.
    QCOMPARE(m_fileSystem.setAttributes(m_folder->filePath("link"), 0x20).code(),
             int(ErrorCatalogue::PermissionDenied));
    QCOMPARE(storedText(m_folder->filePath("target.txt")), QByteArray("0x22"));
    QCOMPARE(int(modeOf(m_folder->filePath("target.txt"))), 0444);
    // Read through the link, the linked file's attributes still show.
    FileDetails details;
    QVERIFY(!m_fileSystem.fileDetails(m_folder->filePath("link"), &details));
    // 0x23 = the stored 0x22 plus 0x01 read from the target's 0444 mode.
    QCOMPARE(details.attributes, 0x23u);
}

void TestTimeAttrPlatform::setAttributesOfMissingFile()
{
    QCOMPARE(m_fileSystem.setAttributes(m_folder->filePath("missing"), 0x20).code(),
             int(ErrorCatalogue::FileNotFound));
}

void TestTimeAttrPlatform::ownerChangesReadOnlyFile()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    if (::geteuid() != 0)
        QSKIP("needs root to hand the file to another user");
    // The temporary folder starts closed to others; 0755 lets nobody reach the file but not write
    // in the folder.
    QCOMPARE(::chmod(m_folder->path().constData(), 0755), 0);
    QVERIFY(m_folder->makeFile("mine.txt", 1));
    const QByteArray path = m_folder->filePath("mine.txt");
    QCOMPARE(::chown(path.constData(), Nobody, Nobody), 0);
    QCOMPARE(::chmod(path.constData(), 0444), 0);
    // Without write permission the owner may not set user attributes until it is lent. The
    // folder is root's: its .hidden cannot be written, which is told, but the file's own
    // attributes are set all the same.
    QCOMPARE(asNobody([&] { return DosAttributes::writeAttributes(path.constData(), 0x23); }),
             int(ErrorCatalogue::PermissionDenied));
    // Stored as 0x22, since read-only lives in the mode and the mode was already 0444.
    QCOMPARE(storedText(path), QByteArray("0x22"));
    QCOMPARE(int(modeOf(path)), 0444);
    // 0 is the child's exit code for no error.
    QCOMPARE(asNobody([&] { return DosAttributes::writeAttributes(path.constData(), 0); }), 0);
    QCOMPARE(storedText(path), QByteArray("-"));
    // The write bit comes back as 0644 because the child inherits init's umask 022 through fork.
    QCOMPARE(int(modeOf(path)), 0644);
}

void TestTimeAttrPlatform::otherUserRefusedWithNothingWritten()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    if (::geteuid() != 0)
        QSKIP("needs root to act as another user");
    QCOMPARE(::chmod(m_folder->path().constData(), 0755), 0);
    QVERIFY(m_folder->makeFile("theirs.txt", 1));
    const QByteArray path = m_folder->filePath("theirs.txt");
    // Anyone may write it, so the stored word could be written; the permissions could not.
    QCOMPARE(::chmod(path.constData(), 0666), 0);
    // nobody does not own the file, so the mode cannot be changed. The refusal also keeps the word
    // from being stored.
    QCOMPARE(asNobody([&] { return DosAttributes::writeAttributes(path.constData(), 0x23); }),
             int(ErrorCatalogue::PermissionDenied));
    QCOMPARE(storedText(path), QByteArray("-"));
    QCOMPARE(int(modeOf(path)), 0666);
}

// Mounts at `mountPoint` a small file system that keeps no user attributes: a vfat loop
// image where the kernel has vfat, else a ramfs; false where mounting is refused.
bool mountWithoutUserAttributes(const TempFolder &folder, const QByteArray &mountPoint)
{
    // Searched only in the two sbin folders, which may be missing from a test's PATH.
    const QString mkfs = QStandardPaths::findExecutable(
        QStringLiteral("mkfs.vfat"), {QStringLiteral("/sbin"), QStringLiteral("/usr/sbin")});
    const QString image = QString::fromLocal8Bit(folder.filePath("fat.img"));
    const QString target = QString::fromLocal8Bit(mountPoint);
    QProcess quiet;
    // The same QProcess is reused for each step; a later start runs after the earlier one has
    // finished.
    auto run = [&quiet](const QString &program, const QStringList &arguments) {
        quiet.start(program, arguments);
        // A program that cannot start makes waitForFinished return false, which counts as a
        // failure.
        return quiet.waitForFinished() && quiet.exitCode() == 0;
    };
    // Each step runs only if the one before succeeded: a 2 MiB image file, then mkfs, then a loop
    // mount.
    if (!mkfs.isEmpty() &&
        run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("2M"), image}) &&
        run(mkfs, {image}) &&
        run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, target}))
        return true;
    // ramfs is also the fallback when any vfat step failed.
    return run(QStringLiteral("mount"),
               {QStringLiteral("-t"), QStringLiteral("ramfs"), QStringLiteral("none"), target});
}

void TestTimeAttrPlatform::fileSystemWithoutUserAttributes()
{
    const QByteArray mountPoint = m_folder->filePath("fat");
    QVERIFY(m_folder->makeFolder("fat"));
    if (!mountWithoutUserAttributes(*m_folder, mountPoint))
        QSKIP("mounting a small file system is not allowed here");
    const QByteArray path = mountPoint + "/file.txt";
    // The descriptor is checked only after the unmount, so a failing check cannot leave the disk
    // mounted.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0)
        ::close(fd);
    const mode_t before = modeOf(path);
    // 0x23 needs stored bits this file system cannot keep, so ENOTSUP is expected.
    const AppError hidden = m_fileSystem.setAttributes(path, 0x23);
    const mode_t afterHidden = modeOf(path);
    const AppError readOnly = m_fileSystem.setAttributes(path, 1);
    const mode_t afterReadOnly = modeOf(path);
    const AppError normal = m_fileSystem.setAttributes(path, 0);
    const mode_t afterNormal = modeOf(path);
    ::umount(mountPoint.constData());
    QVERIFY(fd >= 0);
    // A system error's code is SystemErrorBase plus its errno.
    QCOMPARE(hidden.code(), int(ErrorCatalogue::SystemErrorBase + ENOTSUP));
    QVERIFY(hidden.description().contains(QStringLiteral("caché, système et archive")));
    QCOMPARE(afterHidden, before); // nothing half-written: still writable
    // Read-only alone needs only the mode, so it succeeds here.
    QVERIFY(!readOnly);
    QCOMPARE(afterReadOnly & 0222, mode_t(0));
    QVERIFY(!normal);
    QVERIFY(afterNormal & S_IWUSR);
}

void TestTimeAttrPlatform::refusedEntriesLeftAsTheyWere_data()
{
    QTest::addColumn<bool>("inFolder");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("reason");
    for (const bool inFolder : {true, false}) {
        auto row = [inFolder](const char *kind) -> QTestData & {
            return QTest::addRow("%s, %s", kind, inFolder ? "in folder" : "by path")
                   << inFolder << QByteArray(kind);
        };
        // Each reason is the French word the description must use for that kind of entry.
        row("link") << QStringLiteral("lien symbolique");
        row("dangling link") << QStringLiteral("lien symbolique");
        row("pipe") << QStringLiteral("tube nommé");
        row("socket") << QStringLiteral("socket");
        row("device") << QStringLiteral("périphérique");
    }
}

// Nothing of the refused entry, of the file a link leads to (outside the folder), nor of the
// files after it is changed; the files before it keep what they were given.
void TestTimeAttrPlatform::refusedEntriesLeftAsTheyWere()
{
    QFETCH(bool, inFolder);
    QFETCH(QByteArray, kind);
    QFETCH(QString, reason);
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    // The target lies outside the folder, so nothing done through the folder should reach it.
    const TempFolder outside;
    QVERIFY(outside.makeFile("target.txt", 1));
    // The target carries a word of its own, so a write through the link would change its snapshot.
    QVERIFY(outside.setStoredAttributes("target.txt", 0x04));
    // Only "link" points at the real file; "dangling link" points at "none", which is never made.
    const QByteArray target = outside.filePath(kind == "link" ? "target.txt" : "none");
    // A non-ASCII name placed between a.txt and z.txt in the list given.
    if (!makeEntry(*m_folder, "m-entrée", kind, target))
        QSKIP("this kind of entry cannot be made here");
    QVERIFY(m_folder->makeFile("a.txt", 1));
    QVERIFY(m_folder->makeFile("z.txt", 1));
    const QByteArray entry = m_folder->filePath("m-entrée");
    // The entry is read without following it, so a link's own status is compared.
    const QByteArray before[] = {snapshot(entry, false),
                                 snapshot(outside.filePath("target.txt"), true),
                                 snapshot(m_folder->filePath("z.txt"), true)};
    AppError error;
    if (inFolder) {
        qsizetype written = -1;
        error = m_fileSystem.setAttributesInFolder(m_folder->path(), {"a.txt", "m-entrée", "z.txt"},
                                                   0x21, &written);
        // written is 1: only a.txt was done before the refused entry.
        QCOMPARE(written, 1);
        // a.txt stored 0x20, while its read-only went to the mode.
        QCOMPARE(storedText(m_folder->filePath("a.txt")), QByteArray("0x20"));
    } else {
        error = m_fileSystem.setAttributes(entry, 0x21);
    }
    QCOMPARE(error.code(), int(ErrorCatalogue::PermissionDenied));
    // The name must appear in guillemets with no-break spaces, along with the word for its kind.
    QVERIFY2(error.description().contains(QStringLiteral("«\u00A0m-entrée\u00A0»")) &&
                 error.description().contains(reason),
             qPrintable(error.description()));
    QCOMPARE(snapshot(entry, false), before[0]);
    QCOMPARE(snapshot(outside.filePath("target.txt"), true), before[1]);
    QCOMPARE(snapshot(m_folder->filePath("z.txt"), true), before[2]);
}

void TestTimeAttrPlatform::timesSetOnTheLinkItself_data()
{
    QTest::addColumn<bool>("inFolder");
    QTest::newRow("in folder") << true;
    QTest::newRow("by path") << false;
}

void TestTimeAttrPlatform::timesSetOnTheLinkItself()
{
    QFETCH(bool, inFolder);
    const TempFolder outside;
    QVERIFY(outside.makeFile("target.txt", 1));
    const QByteArray target = outside.filePath("target.txt");
    const QByteArray link = m_folder->filePath("lien");
    // An absolute target, so the link works from any folder.
    QCOMPARE(::symlink(target.constData(), link.constData()), 0);
    const QByteArray targetBefore = snapshot(target, true);
    if (inFolder)
        QCOMPARE(
            m_fileSystem.setFileTimesInFolder(m_folder->path(), {"lien"}, 1000000000, 1000000001)
                .refused,
            0);
    else
        QVERIFY(!m_fileSystem.setFileTimes(link, 1000000000, 1000000001));
    // The target's mode, change time and stored value must all be as before.
    QCOMPARE(snapshot(target, true), targetBefore);
    struct stat status;
    // lstat reads the link's own times, which are the ones the call must have set.
    QCOMPARE(::lstat(link.constData(), &status), 0);
    QCOMPARE(qint64(status.st_mtim.tv_sec), qint64(1000000001));
    QCOMPARE(qint64(status.st_atim.tv_sec), qint64(1000000000));
}

void TestTimeAttrPlatform::sambaRecordKept_data()
{
    QTest::addColumn<bool>("inFolder");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("modeAfter");
    for (const bool inFolder : {true, false}) {
        auto row = [inFolder](const char *label) -> QTestData & {
            return QTest::addRow("%s, %s", label, inFolder ? "in folder" : "by path") << inFolder;
        };
        row("version 3, hidden") << record(V3) << 0x22u << record(V3Hidden) << 0644;
        // The hex text gets shorter, so the record is written out again, not patched in place.
        row("version 3, normal: shorter text") << record(V3) << 0u << record(V3None) << 0644;
        row("version 4, hidden") << record(V4) << 0x22u << record(V4Hidden) << 0644;
        // Read-only also makes the file 0444, as modeAfter shows, while the record is kept.
        row("version 5, all four") << record(V5) << 0x23u << record(V5All) << 0444;
        row("version 5, read-only alone")
            << record(V5) << 1u << record("00 00 0500 0500 0000 11000000 01000000 f6e5d4c3b2a1d201")
            << 0444;
        // 0 keeps the record with an attribute of zero. A plain hex value is removed instead, as
        // in setAttributes.
        row("version 5, normal: kept, not removed")
            << record(V5) << 0u << record("00 00 0500 0500 0000 11000000 00000000 f6e5d4c3b2a1d201")
            << 0644;
    }
}

void TestTimeAttrPlatform::sambaRecordKept()
{
    QFETCH(bool, inFolder);
    QFETCH(QByteArray, before);
    QFETCH(quint32, word);
    QFETCH(QByteArray, after);
    QFETCH(int, modeAfter);
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    QVERIFY(m_folder->makeFile("smb.txt", 1));
    const QByteArray path = m_folder->filePath("smb.txt");
    // The raw record is written directly, as Samba would write it.
    QCOMPARE(::setxattr(path.constData(), "user.DOSATTRIB", before.constData(),
                        size_t(before.size()), 0),
             0);
    FileDetails details;
    QVERIFY(!m_fileSystem.fileDetails(path, &details));
    // Every starting record reads back as 0x20.
    QCOMPARE(details.attributes, 0x20u);
    if (inFolder) {
        qsizetype written = -1;
        QVERIFY(!m_fileSystem.setAttributesInFolder(m_folder->path(), {"smb.txt"}, word, &written));
    } else {
        QVERIFY(!m_fileSystem.setAttributes(path, word));
    }
    // Compared as spaced hex, so a mismatch shows byte by byte.
    QCOMPARE(storedValue(path).toHex(' '), after.toHex(' '));
    QCOMPARE(int(modeOf(path)), modeAfter);
    QVERIFY(!m_fileSystem.fileDetails(path, &details));
    QCOMPARE(details.attributes, word);
}

void TestTimeAttrPlatform::unknownValueNeverOverwritten_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<quint32>("word");
    // Bytes that are neither hex text nor a record.
    QTest::newRow("another program's bytes") << QByteArray("\x07\x01kalmero?", 10) << 0x20u;
    // chopped(2) drops the last two bytes, so the record is short.
    QTest::newRow("record cut short, hidden") << record(V5).chopped(2) << 0x22u;
    QTest::newRow("record cut short, normal") << record(V5).chopped(2) << 0u;
    // A version number no row above uses.
    QTest::newRow("unknown version") << record("00 00 0900 0900 0000 11000000 20000000") << 1u;
}

void TestTimeAttrPlatform::unknownValueNeverOverwritten()
{
    QFETCH(QByteArray, value);
    QFETCH(quint32, word);
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    QVERIFY(m_folder->makeFile("autre.txt", 1));
    QVERIFY(m_folder->makeFile("z.txt", 1));
    const QByteArray path = m_folder->filePath("autre.txt");
    QCOMPARE(
        ::setxattr(path.constData(), "user.DOSATTRIB", value.constData(), size_t(value.size()), 0),
        0);
    const QByteArray before = snapshot(path, true);
    const QByteArray next = snapshot(m_folder->filePath("z.txt"), true);
    qsizetype written = -1;
    const AppError error = m_fileSystem.setAttributesInFolder(
        m_folder->path(), {"autre.txt", "z.txt"}, word, &written);
    QCOMPARE(error.code(), int(ErrorCatalogue::PermissionDenied));
    QVERIFY2(error.description().contains(QStringLiteral("«\u00A0autre.txt\u00A0»")),
             qPrintable(error.description()));
    // The first name fails, so written is 0 and z.txt is never reached.
    QCOMPARE(written, 0);
    // The snapshot holds the change time, so even rewriting the same value would show.
    QCOMPARE(snapshot(path, true), before);
    QCOMPARE(snapshot(m_folder->filePath("z.txt"), true), next);
    // The single-file form refuses the same value too.
    QCOMPARE(m_fileSystem.setAttributes(path, word).code(), int(ErrorCatalogue::PermissionDenied));
    QCOMPARE(snapshot(path, true), before);
}

// Samba's own library packs the records read here and unpacks the ones written.
void TestTimeAttrPlatform::sambaLibraryReadsWhatIsWritten()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    // Called with "pack", it prints a packed record as hex. With "unpack", it prints the version,
    // attribute and creation time read from hex.
    const char script[] = R"(
import sys
from samba.dcerpc import xattr
from samba.ndr import ndr_pack, ndr_unpack
if sys.argv[1] == 'pack':
    version, attrib, created = (int(a, 0) for a in sys.argv[2:5])
    record = xattr.DOSATTRIB()
    record.version = version
    if version == 3:
        record.attrib_hex = hex(attrib)
    info = getattr(xattr, 'DosInfo%d' % version)()
    info.valid_flags = 0x11
    info.attrib = attrib
    info.create_time = created
    record.info = info
    print(ndr_pack(record).hex())
else:
    record = ndr_unpack(xattr.DOSATTRIB, bytes.fromhex(sys.argv[2]))
    print(record.version, hex(record.info.attrib), hex(record.info.create_time))
)";
    // Returns an empty array when python fails or exits with an error, which the probe below reads
    // as a missing library.
    auto python = [&script](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + arguments);
        process.waitForFinished();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
                   ? process.readAllStandardOutput().trimmed()
                   : QByteArray();
    };
    const QString created = QStringLiteral("0x1d2a1b2c3d4e5f6");
    // A first pack serves as a probe: an empty result means the library cannot be used.
    if (python({QStringLiteral("pack"), QStringLiteral("5"), QStringLiteral("0x20"), created})
            .isEmpty())
        QSKIP("Samba's Python library (python3-samba) is not installed");
    QVERIFY(m_folder->makeFile("smb.txt", 1));
    const QByteArray path = m_folder->filePath("smb.txt");
    for (const char *version : {"3", "4", "5"}) {
        const QByteArray packed = QByteArray::fromHex(python(
            {QStringLiteral("pack"), QLatin1String(version), QStringLiteral("0x2024"), created}));
        QCOMPARE(::setxattr(path.constData(), "user.DOSATTRIB", packed.constData(),
                            size_t(packed.size()), 0),
                 0);
        FileDetails details;
        QVERIFY(!m_fileSystem.fileDetails(path, &details));
        QCOMPARE(details.attributes, 0x2024u);
        qsizetype written = -1;
        QVERIFY(!m_fileSystem.setAttributesInFolder(m_folder->path(), {"smb.txt"}, 0x23, &written));
        const QByteArray unpacked =
            python({QStringLiteral("unpack"), QString::fromLatin1(storedValue(path).toHex())});
        QCOMPARE(unpacked, QByteArray(version) + " 0x2023 " + created.toLatin1());
        // The 0x01 asked made the file 0444. Without restoring 0644, the next version would read
        // back as 0x2025.
        QCOMPARE(::chmod(path.constData(), 0644), 0);
    }
}

// Samba's older records end with a name and may run past a few dozen bytes.
void TestTimeAttrPlatform::copyKeepsALongRecord()
{
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    // The last 4 bytes of V2 are replaced by a 200-byte name and its NUL, giving a value well past
    // the records above.
    const QByteArray value = record(V2).chopped(4) + QByteArray(200, 'n') + '\0';
    QVERIFY(m_folder->makeFile("long.txt", 3));
    const QByteArray source = m_folder->filePath("long.txt");
    QCOMPARE(::setxattr(source.constData(), "user.DOSATTRIB", value.constData(),
                        size_t(value.size()), 0),
             0);
    const QByteArray copy = m_folder->filePath("copie.txt");
    QVERIFY(!m_fileSystem.copyFile(source, copy));
    // The copy must carry the value whole, byte for byte.
    QCOMPARE(storedValue(copy).toHex(' '), value.toHex(' '));
    FileDetails details;
    QVERIFY(!m_fileSystem.fileDetails(copy, &details));
    QCOMPARE(details.attributes, 0x20u);
}

QByteArray TestTimeAttrPlatform::smallFolder(const QByteArray &name)
{
    const QByteArray path = m_folder->filePath(name);
    // An empty path tells the caller the folder could not be made.
    if (!m_folder->makeFolder(name))
        return QByteArray();
    // The mount is not checked: where tmpfs is refused, the path stays a plain folder in the
    // temporary folder.
    m_mount = std::make_unique<TestMount>(TestMount::Tmpfs, path);
    return path;
}

void TestTimeAttrPlatform::clearingReadOnlyFollowsTheUmask_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("after"); // once made read-only and back
    // Write comes back for each class that may read, minus what the umask holds back. 0664 with
    // umask 002 returns to 0664.
    QTest::newRow("shared file, umask 002") << 002 << 0664 << 0664;
    // The 022 umask keeps group write off: 0444 becomes 0644.
    QTest::newRow("shared file, umask 022") << 022 << 0664 << 0644;
    // 0640 gives 0440; read by owner and group gives back 0220, so the file ends at 0660, more
    // than it started with.
    QTest::newRow("group file, umask 002") << 002 << 0640 << 0660;
    // Only the owner may read, so only owner write returns, even with umask 000.
    QTest::newRow("private file, umask 000") << 000 << 0600 << 0600;
    // 0755 gives 0555; write returns to owner and group, making 0775.
    QTest::newRow("program, umask 002") << 002 << 0755 << 0775;
}

// The umask is the process's own, read as the run starts; both forms of the call follow it.
void TestTimeAttrPlatform::clearingReadOnlyFollowsTheUmask()
{
    QFETCH(int, umask);
    QFETCH(int, mode);
    QFETCH(int, after);
    QVERIFY(m_folder->makeFile("a.txt", 1));
    const QByteArray path = m_folder->filePath("a.txt");
    QCOMPARE(::chmod(path.constData(), mode_t(mode)), 0);
    ::umask(mode_t(umask));
    qsizetype written = 0;
    QVERIFY(!m_fileSystem.setAttributesInFolder(m_folder->path(), {"a.txt"}, 1, &written));
    // Read-only takes away every write bit and nothing else.
    QCOMPARE(int(modeOf(path)), mode & ~0222);
    QVERIFY(!m_fileSystem.setAttributesInFolder(m_folder->path(), {"a.txt"}, 0, &written));
    QCOMPARE(int(modeOf(path)), after);
    // The single-file form must end at the same mode.
    QVERIFY(!m_fileSystem.setAttributes(path, 1));
    QVERIFY(!m_fileSystem.setAttributes(path, 0));
    QCOMPARE(int(modeOf(path)), after);
}

void TestTimeAttrPlatform::hiddenListFollowsTheHiddenBox_data()
{
    QTest::addColumn<QByteArray>("before"); // the folder's .hidden; "-": none
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArrayList>("hidden"); // as the listing reads them
    const QByteArrayList ab{"a.txt", "b.txt"};
    // 0x02 hides both names, each written on its own line ending with a newline.
    QTest::newRow("a new list") << QByteArray("-") << ab << 0x02u << QByteArray("a.txt\nb.txt\n")
                                << ab;
    // The last line, which had no newline, gets one before a.txt is added after it.
    QTest::newRow("others' lines kept, the last without its end")
        << QByteArray("x\n# y") << QByteArrayList{"a.txt"} << 0x22u << QByteArray("x\n# y\na.txt\n")
        << QByteArrayList{"a.txt"};
    // A name already listed is not added a second time.
    QTest::newRow("listed already") << QByteArray("a.txt\n") << QByteArrayList{"a.txt"} << 0x02u
                                    << QByteArray("a.txt\n") << QByteArrayList{"a.txt"};
    // A dot name is hidden by its name, so no list is made for it.
    QTest::newRow("a dot name needs no line") << QByteArray("-") << QByteArrayList{".a"} << 0x02u
                                              << QByteArray("-") << QByteArrayList{".a"};
    // Bytes that are not valid UTF-8 are written as they are.
    QTest::newRow("a name of any bytes")
        << QByteArray("-") << QByteArrayList{"\xe9t\xe9"} << 0x02u << QByteArray("\xe9t\xe9\n")
        << QByteArrayList{"\xe9t\xe9"};
    // Only a.txt's line goes; the empty line and the other lines stay in order.
    QTest::newRow("taken out, others' lines kept in order")
        << QByteArray("z\na.txt\n\ny\n") << QByteArrayList{"a.txt"} << 0x20u
        << QByteArray("z\n\ny\n") << QByteArrayList{};
    // Read-only without hidden takes the name out of the list.
    QTest::newRow("read-only alone takes it out")
        << QByteArray("a.txt\nb.txt\n") << QByteArrayList{"a.txt"} << 0x01u << QByteArray("b.txt\n")
        << QByteArrayList{};
    // When no line is left, the list file is removed.
    QTest::newRow("the last name out: the list goes")
        << QByteArray("a.txt\nb.txt\n") << ab << 0u << QByteArray("-") << QByteArrayList{};
}

// On a tmpfs where one may be mounted: the list is replaced whole, keeps its permissions,
// and leaves nothing else behind in the folder.
void TestTimeAttrPlatform::hiddenListFollowsTheHiddenBox()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, names);
    QFETCH(quint32, word);
    QFETCH(QByteArray, after);
    QFETCH(QByteArrayList, hidden);
    // The small folder may sit on another file system than the temporary folder, so user
    // attributes are probed again there.
    const QByteArray folder = smallFolder("t");
    QVERIFY(!folder.isEmpty());
    const QByteArray list = folder + "/.hidden";
    QByteArrayList entries = names;
    for (const QByteArray &name : names)
        QVERIFY(m_folder->makeFile("t/" + name, 1));
    if (::setxattr((folder + '/' + names[0]).constData(), "user.DOSATTRIB", "0x0", 3, 0) != 0)
        QSKIP("this file system keeps no user attributes");
    if (before != "-") {
        QVERIFY(m_folder->makeFileWithContent("t/.hidden", before));
        // 0604 differs from what a new list gets, so a replaced list must have kept it.
        QCOMPARE(::chmod(list.constData(), 0604), 0);
    }
    qsizetype written = 0;
    QVERIFY(!m_fileSystem.setAttributesInFolder(folder, names, word, &written));
    QCOMPARE(written, names.size());
    QCOMPARE(contentOf(list), after);
    if (after != "-") {
        // A new list gets 0644 under init's umask 022.
        QCOMPARE(int(modeOf(list)), before == "-" ? 0644 : 0604);
        // Only .hidden may be added to the folder's entries: no temporary file may remain.
        entries.append(".hidden");
        // .hidden itself is hidden by its dot.
        hidden.append(".hidden");
    }
    std::sort(entries.begin(), entries.end());
    std::sort(hidden.begin(), hidden.end());
    QCOMPARE(entriesOf(folder), entries);
    QCOMPARE(hiddenInListing(m_fileSystem, folder), hidden);
    // The single file form does the same.
    QVERIFY(!m_fileSystem.setAttributes(folder + '/' + names[0], word));
    QCOMPARE(contentOf(list), after);
}

void TestTimeAttrPlatform::namesListedInTheFolderReadAsHidden_data()
{
    QTest::addColumn<int>("files");
    QTest::newRow("a few") << 5;
    QTest::newRow("enough for two threads") << 5000;
}

// A list written by a file manager, with no stored word on the files.
void TestTimeAttrPlatform::namesListedInTheFolderReadAsHidden()
{
    QFETCH(int, files);
    QByteArrayList listed;
    for (int i = 0; i < files; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        QVERIFY(m_folder->makeFile(name));
        // Odd numbers are listed, so f1 is hidden and f0 is not.
        if (i % 2)
            listed.append(name);
    }
    // Starts with a line naming no file and an empty line, and leaves the last name without a
    // newline.
    QVERIFY(m_folder->makeFileWithContent(".hidden", "nothing here\n\n" + listed.join('\n')));
    listed.append(".hidden");
    std::sort(listed.begin(), listed.end());
    QCOMPARE(hiddenInListing(m_fileSystem, m_folder->path()), listed);
    FileDetails details;
    QVERIFY(!m_fileSystem.fileDetails(m_folder->filePath("f1"), &details));
    // f1 reads as Hidden alone, since no word is stored on it.
    QCOMPARE(details.attributes, quint32(Attribute::Hidden));
    QVERIFY(!m_fileSystem.fileDetails(m_folder->filePath("f0"), &details));
    QCOMPARE(details.attributes, 0u);
    ItemProperties properties;
    // itemProperties must agree with fileDetails.
    QVERIFY(!m_fileSystem.itemProperties(m_folder->filePath("f1"), &properties));
    QCOMPARE(properties.attributes, quint32(Attribute::Hidden));
}

void TestTimeAttrPlatform::hiddenListInAFolderTheUserMayNotWrite_data()
{
    QTest::addColumn<QByteArray>("before"); // the folder's .hidden; "-": none
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listMode"); // of the folder's .hidden
    // %1 is filled with the folder's path below.
    const QString start = QStringLiteral("Le fichier .hidden du dossier «\u00A0%1\u00A0» n'a pas "
                                         "pu être modifié (Permission refusée)\u00A0: les "
                                         "attributs sont enregistrés sur les fichiers, mais ");
    QTest::newRow("made hidden") << QByteArray("-") << 0x22u << QByteArray("0x22")
                                 << start + QStringLiteral("les gestionnaires de fichiers "
                                                           "montrent encore «\u00A0f.txt\u00A0».")
                                 << 0644;
    const QString stillHides =
        start + QStringLiteral("ce fichier cache encore «\u00A0f.txt\u00A0».");
    QTest::newRow("made visible") << QByteArray("f.txt\n") << 0x20u << QByteArray("0x20")
                                  << stillHides << 0644;
    // A list the user may not even read may name the file: never reported as done.
    QTest::newRow("made visible, list unreadable")
        << QByteArray("f.txt\n") << 0x20u << QByteArray("0x20") << stillHides << 0600;
}

// The user owns the file but not the folder: the file's own attributes are written, the list
// is left as it was, and the message says what the file managers still do.
void TestTimeAttrPlatform::hiddenListInAFolderTheUserMayNotWrite()
{
    QFETCH(QByteArray, before);
    QFETCH(quint32, word);
    QFETCH(QByteArray, stored);
    QFETCH(QString, text);
    QFETCH(int, listMode);
    if (!m_xattrs)
        QSKIP("the temporary folder's file system keeps no user attributes");
    if (::geteuid() != 0)
        QSKIP("needs root to hand the file to another user");
    const QByteArray folder = m_folder->path();
    // The folder stays root's: nobody may read it but not write in it.
    QCOMPARE(::chmod(folder.constData(), 0755), 0);
    QVERIFY(m_folder->makeFile("f.txt", 1));
    const QByteArray path = m_folder->filePath("f.txt");
    QCOMPARE(::chown(path.constData(), NobodyId, NobodyId), 0);
    if (before != "-") {
        QVERIFY(m_folder->makeFileWithContent(".hidden", before));
        QCOMPARE(::chmod(m_folder->filePath(".hidden").constData(), mode_t(listMode)), 0);
    }
    // Taken before the run, so anything the run leaves behind would show.
    const QByteArrayList entries = entriesOf(folder);
    const QString expected = text.arg(QFile::decodeName(folder));
    // The child uses its forked copy of m_fileSystem, so only its exit code and the disk report
    // back.
    const int outcome = runAsNobody([&] {
        qsizetype written = 0;
        const AppError error =
            m_fileSystem.setAttributesInFolder(folder, {"f.txt"}, word, &written);
        // The child prints the description it got, so a failing check shows the actual text.
        if (error.description() != expected)
            qWarning("%s", qPrintable(error.description()));
        // Codes 1, 2 and 3 say which check failed, since only the exit code crosses the fork.
        return error.code() != ErrorCatalogue::PermissionDenied ? 1
               : written != 1                                   ? 2
               : error.description() != expected                ? 3
                                                                : 0;
    });
    QCOMPARE(outcome, 0);
    QCOMPARE(storedText(path), stored);
    // The list keeps its content, and no list is made where none was.
    QCOMPARE(contentOf(m_folder->filePath(".hidden")), before);
    QCOMPARE(entriesOf(folder), entries);
    // Hidden either way: by its stored word, or by the line it keeps.
    QVERIFY(hiddenInListing(m_fileSystem, folder).contains("f.txt"));
}

// Runs the test slots without creating a QApplication.
QTEST_APPLESS_MAIN(TestTimeAttrPlatform)
#include "test_timeattr_platform.moc"
