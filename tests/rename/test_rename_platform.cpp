// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/errorcatalogue.h"
#include "filecontent.h"
#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/noreplacerename.h"
#include "support/support_fusedisk.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lists only regular files, hidden ones included, sorted by name, so each expected list in these
// tests must follow that order and leave folders out.
QStringList namesIn(const QByteArray &folder)
{
    return QDir(QFile::decodeName(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Reports success only when the program finished within 60 seconds, exited normally and returned
// 0; a program that cannot be started also gives false, which the vfat test turns into a skip.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Creates or truncates the file and succeeds only when every byte of the content was written.
bool makeFile(const QByteArray &path, const QByteArray &content)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestRenamePlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void renameFile_data();
    void renameFile();
    void folderRenamerMatchesRenameFile();
    void folderRenamerOfMissingFolder();
    void hardLinkedNameIsTakenAndBothKept();
    void caseOnlyChangeOnVfat();
    void renameWithoutNoReplaceFlag_data();
    void renameWithoutNoReplaceFlag();
    void folderNaming_data();
    void folderNaming();
};

// Each row gives the file to rename, the target, an optional file already in the folder, the
// expected error code (0 for success) and the file names expected in the folder afterwards.
void TestRenamePlatform::renameFile_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("other"); // another file already in the folder
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("free name") << QByteArray("a.txt") << QByteArray("b.txt") << QByteArray() << 0
                               << QStringList{"b.txt"};
    QTest::newRow("taken name") << QByteArray("a.txt") << QByteArray("b.txt") << QByteArray("b.txt")
                                << int(ErrorCatalogue::FileAlreadyExists)
                                << QStringList{"a.txt", "b.txt"};
    // Renaming onto its own name is a success that leaves the file in place, not a
    // FileAlreadyExists refusal.
    QTest::newRow("its own name") << QByteArray("a.txt") << QByteArray("a.txt") << QByteArray() << 0
                                  << QStringList{"a.txt"};
    QTest::newRow("case only, case-sensitive") << QByteArray("abc.txt") << QByteArray("ABC.txt")
                                               << QByteArray() << 0 << QStringList{"ABC.txt"};
    // The target differs from the source only in case, but on this case-sensitive folder it is a
    // separate file, so the name counts as taken and both files stay.
    QTest::newRow("case only onto another file")
        << QByteArray("abc.txt") << QByteArray("ABC.txt") << QByteArray("ABC.txt")
        << int(ErrorCatalogue::FileAlreadyExists) << QStringList{"ABC.txt", "abc.txt"};
    // No file is created for this row, so the source name refers to nothing.
    QTest::newRow("vanished file") << QByteArray("gone.txt") << QByteArray("b.txt") << QByteArray()
                                   << int(ErrorCatalogue::FileNotFound) << QStringList{};
}

void TestRenamePlatform::renameFile()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, other);
    QFETCH(int, code);
    QFETCH(QStringList, after);
    TempFolder folder;
    // The vanished-file row depends on its source never being created here.
    if (from != "gone.txt")
        QVERIFY(folder.makeFileWithContent(from, "moved"));
    if (!other.isEmpty())
        QVERIFY(folder.makeFileWithContent(other, "kept"));
    const AppError error = LinuxFileSystem().renameFile(folder.filePath(from), folder.filePath(to));
    QCOMPARE(error.code(), code);
    // On a refusal the error also carries its user text, and the file holding the target name must
    // keep its own content, which shows it was not overwritten.
    if (code == ErrorCatalogue::FileAlreadyExists) {
        QCOMPARE(error.description(), QStringLiteral("Ce fichier existe déjà"));
        QCOMPARE(fileContent(folder.filePath(other)), QByteArray("kept"));
    }
    // Comparing the whole listing catches a rename that left both names or lost the source.
    QCOMPARE(namesIn(folder.path()), after);
}

void TestRenamePlatform::folderRenamerMatchesRenameFile()
{
    TempFolder folder;
    QVERIFY(folder.makeFileWithContent("a.txt", "a"));
    QVERIFY(folder.makeFileWithContent("b.txt", "b"));
    // The folder path is given with a trailing slash; the renamer then takes bare names inside it.
    const std::unique_ptr<FolderRenamer> renamer =
        LinuxFileSystem().openFolderForRenaming(folder.path() + '/');
    // These four calls depend on their order: the refusal leaves a.txt in place, renaming it to
    // itself keeps it, the third call moves it to a name whose bytes are not valid UTF-8, and so
    // the fourth finds no a.txt and reports FileNotFound.
    QCOMPARE(renamer->rename("a.txt", "b.txt").code(), int(ErrorCatalogue::FileAlreadyExists));
    QCOMPARE(renamer->rename("a.txt", "a.txt"), AppError());
    QCOMPARE(renamer->rename("a.txt", "caf\xe9.txt"), AppError());
    QCOMPARE(renamer->rename("a.txt", "c.txt").code(), int(ErrorCatalogue::FileNotFound));
    // The moved content under the new name and the untouched b.txt show that the refusal neither
    // swapped nor replaced anything.
    QCOMPARE(fileContent(folder.filePath("caf\xe9.txt")), QByteArray("a"));
    QCOMPARE(fileContent(folder.filePath("b.txt")), QByteArray("b"));
}

void TestRenamePlatform::folderRenamerOfMissingFolder()
{
    TempFolder folder;
    // Opening a folder that does not exist still yields a renamer; the failure appears only when a
    // rename is tried, as FileNotFound.
    const std::unique_ptr<FolderRenamer> renamer =
        LinuxFileSystem().openFolderForRenaming(folder.filePath("missing"));
    QCOMPARE(renamer->rename("a", "b").code(), int(ErrorCatalogue::FileNotFound));
}

// Two names of one file on a case-sensitive file system look like the case-insensitive case to
// the rename; the detour through a temporary name must come back and leave both names.
void TestRenamePlatform::hardLinkedNameIsTakenAndBothKept()
{
    TempFolder folder;
    QVERIFY(folder.makeFileWithContent("a.txt", "same"));
    // link returns 0 on success, after which both names refer to the same file with the content
    // "same".
    QCOMPARE(::link(folder.filePath("a.txt").constData(), folder.filePath("b.txt").constData()), 0);
    // NoReplaceRename::rename returns an errno value rather than an AppError, 0 on success.
    QCOMPARE(NoReplaceRename::rename(folder.filePath("a.txt").constData(),
                                     folder.filePath("b.txt").constData()),
             EEXIST);
    QCOMPARE(namesIn(folder.path()), (QStringList{"a.txt", "b.txt"}));
}

void TestRenamePlatform::caseOnlyChangeOnVfat()
{
    TempFolder temp;
    const QByteArray image = temp.filePath("vfat.img"), mountPoint = temp.filePath("mnt");
    QVERIFY(temp.makeFolder("mnt"));
    QVERIFY(temp.makeFile("vfat.img"));
    // Extends the empty image file to 8 MiB so that mkfs.vfat has room to format it.
    QVERIFY(::truncate(image.constData(), 8 * 1024 * 1024) == 0);
    if (!run(QStringLiteral("mkfs.vfat"), {QFile::decodeName(image)}))
        QSKIP("mkfs.vfat is not available");
    // Loop mounting can be refused in this environment; the test is then skipped rather than
    // failed.
    if (!run(QStringLiteral("mount"),
             {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
              QStringLiteral("loop"), QFile::decodeName(image), QFile::decodeName(mountPoint)}))
        QSKIP("mounting a vfat image is not allowed here");
    // Created only after a successful mount, the guard unmounts on every later exit, including a
    // failed comparison that returns early.
    const auto unmount = qScopeGuard([&] { ::umount(mountPoint.constData()); });
    const QByteArray abc = mountPoint + "/abc.txt", other = mountPoint + "/other.txt";
    // Paths under temp that start with "mnt/" go through the mount point, so these files live on
    // the vfat file system.
    QVERIFY(temp.makeFileWithContent("mnt/abc.txt", "abc"));
    QVERIFY(temp.makeFileWithContent("mnt/other.txt", "other"));
    const LinuxFileSystem fileSystem;
    // vfat ignores case when comparing names, so the target names the source itself; the rename
    // must still succeed and show the new case.
    QCOMPARE(fileSystem.renameFile(abc, mountPoint + "/ABC.txt"), AppError());
    QCOMPARE(namesIn(mountPoint), (QStringList{"ABC.txt", "other.txt"}));
    QCOMPARE(fileContent(mountPoint + "/ABC.txt"), QByteArray("abc"));
    // Another file under another case is still taken.
    QCOMPARE(fileSystem.renameFile(mountPoint + "/ABC.txt", mountPoint + "/OTHER.TXT").code(),
             int(ErrorCatalogue::FileAlreadyExists));
    // The refused rename leaves the other file's content and both listed names as they were.
    QCOMPARE(fileContent(other), QByteArray("other"));
    QCOMPARE(namesIn(mountPoint), (QStringList{"ABC.txt", "other.txt"}));
}

void TestRenamePlatform::renameWithoutNoReplaceFlag_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("from"); // a name ending in "/" is a folder holding a file
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("other"); // already there; ending in "/": a folder holding one
    QTest::addColumn<int>("errnum");
    // Every case below is added once per FUSE kind, with tags such as "bindfs, free name".
    for (const QString &kind : {QStringLiteral("bindfs"), QStringLiteral("exfat-fuse")}) {
        // Returns the new row after its kind column, so each call below can go on appending the
        // remaining columns in order.
        const auto row = [&](const char *tag) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(kind), tag) << kind;
        };
        // errnum is the errno value expected from NoReplaceRename::rename, 0 for success.
        row("free name") << QByteArray("a.txt") << QByteArray("b.txt") << QByteArray() << 0;
        row("taken name") << QByteArray("a.txt") << QByteArray("b.txt") << QByteArray("b.txt")
                          << EEXIST;
        row("case only") << QByteArray("abc.txt") << QByteArray("ABC.txt") << QByteArray() << 0;
        // Case-insensitive names on exFAT: the other file is that name under another case.
        row("taken under another case")
            << QByteArray("a.txt") << QByteArray("B.TXT") << QByteArray("b.txt")
            << (kind == QLatin1String("exfat-fuse") ? EEXIST : 0);
        // A folder source is created holding one file named "inside", which must move along with
        // it.
        row("folder, free name") << QByteArray("d/") << QByteArray("e") << QByteArray() << 0;
        row("folder onto a file") << QByteArray("d/") << QByteArray("e") << QByteArray("e")
                                  << EEXIST;
        row("folder onto a folder")
            << QByteArray("d/") << QByteArray("e") << QByteArray("e/") << EEXIST;
    }
}

// Without the flag the rename still happens, and still never replaces anything.
void TestRenamePlatform::renameWithoutNoReplaceFlag()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, other);
    QFETCH(int, errnum);
    // Mounting can fail when FUSE or the tool is missing; whyNot carries the reason into the skip
    // message.
    FuseDisk disk(kind);
    if (!disk.isMounted())
        QSKIP(qPrintable(kind + QStringLiteral(" cannot be mounted: ") + disk.whyNot()));
    // A probe rename with RENAME_NOREPLACE decides whether this file system belongs in the test:
    // if it accepts the flag, the rename without it is not exercised, so the test skips.
    QVERIFY(makeFile(disk.path("probe"), "probe"));
    if (::renameat2(AT_FDCWD, disk.path("probe").constData(), AT_FDCWD,
                    disk.path("probe2").constData(), RENAME_NOREPLACE) == 0)
        QSKIP(qPrintable(kind + QStringLiteral(" takes the no-replace flag here")));
    // renameat2 reports EINVAL when the file system rejects the flag; any other errno means the
    // probe failed for another reason.
    QCOMPARE(errno, EINVAL);
    // name is taken by value so that chopping its trailing slash leaves the row data alone; a
    // folder gets mode 0755 and an "inside" file holding the content.
    const auto make = [&](QByteArray name, const QByteArray &content) {
        if (!name.endsWith('/'))
            return makeFile(disk.path(name), content);
        name.chop(1);
        return ::mkdir(disk.path(name).constData(), 0755) == 0 &&
               makeFile(disk.path(name + "/inside"), content);
    };
    QVERIFY(make(from, "moved"));
    if (!other.isEmpty())
        QVERIFY(make(other, "kept"));
    // The rename works on the folder itself, so its trailing slash is dropped.
    const QByteArray source = disk.path(from.endsWith('/') ? from.chopped(1) : from);
    QCOMPARE(NoReplaceRename::rename(source.constData(), disk.path(to).constData()), errnum);
    const QByteArray movedFile = from.endsWith('/') ? "/inside" : "";
    const QStringList entries =
        QDir(QFile::decodeName(disk.mountPoint()))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QString fromName = QFile::decodeName(from.endsWith('/') ? from.chopped(1) : from);
    // The source name survives only when the rename was refused.
    QCOMPARE(entries.contains(fromName), errnum != 0);
    // The target is listed after a success, or when the other entry holds exactly that name; on
    // exFAT "a.txt" onto "B.TXT" fails with EEXIST while only "b.txt" is listed, so "B.TXT" must
    // be absent.
    QCOMPARE(entries.contains(QFile::decodeName(to)),
             errnum == 0 || other == to || other == to + '/');
    // Whatever the outcome, no entry whose name contains this text may remain on the disk.
    QVERIFY(entries.filter(QStringLiteral(".kalmero-")).isEmpty());
    // The moved content, for a folder the file inside it, is under the target after a success and
    // back under the source after a refusal.
    QCOMPARE(fileContent((errnum == 0 ? disk.path(to) : source) + movedFile), QByteArray("moved"));
    // The entry that was already there keeps its content in every case.
    if (!other.isEmpty())
        QCOMPARE(fileContent(disk.path(other.endsWith('/') ? other + "inside" : other)),
                 QByteArray("kept"));
}

void TestRenamePlatform::folderNaming_data()
{
    QTest::addColumn<QString>("disk"); // empty: a temporary folder where the tests run
    QTest::addColumn<bool>("caseInsensitive");
    QTest::newRow("temporary folder") << QString() << false;
    QTest::newRow("exFAT through FUSE") << QStringLiteral("exfat-fuse") << true;
}

// Every entry a run can meet, hidden ones and folders included, and the folder's case rule.
void TestRenamePlatform::folderNaming()
{
    QFETCH(QString, disk);
    QFETCH(bool, caseInsensitive);
    TempFolder temp;
    std::unique_ptr<FuseDisk> fuse;
    // Defaults to the temporary folder; for a disk row the mount point replaces it, and the
    // FuseDisk is held to the end so the mount outlives the checks.
    QByteArray folder = temp.path();
    if (!disk.isEmpty()) {
        fuse = std::make_unique<FuseDisk>(disk);
        if (!fuse->isMounted())
            QSKIP(qPrintable(disk + QStringLiteral(" cannot be mounted: ") + fuse->whyNot()));
        folder = fuse->mountPoint();
    }
    // Only the temporary folder also gets a name whose bytes are not valid UTF-8.
    QList<QByteArray> names{".hidden", "Photo.JPG", "sub"};
    if (disk.isEmpty())
        names.append("caf\xe9");
    for (const QByteArray &name : names)
        QVERIFY(name == "sub" ? ::mkdir((folder + '/' + name).constData(), 0755) == 0
                              : ::close(::creat((folder + '/' + name).constData(), 0644)) == 0);
    FolderNaming naming;
    // On success the folder's entry names go into names, its case rule into caseInsensitive and
    // its name length limit into nameMax.
    QCOMPARE(LinuxFileSystem().folderNaming(folder + '/', &naming), AppError());
    // Both lists are sorted so that the comparison does not depend on the order in which entries
    // are read.
    QList<QByteArray> read = naming.names.toList();
    std::sort(read.begin(), read.end());
    std::sort(names.begin(), names.end());
    QCOMPARE(read, names);
    QCOMPARE(naming.caseInsensitive, caseInsensitive);
    // Both the temporary folder and the exFAT mount must report 255.
    QCOMPARE(naming.nameMax, 255);
    // The seeded value lets the next check prove that a failed call leaves the output untouched.
    naming.names = QList<QByteArray>{"kept"};
    QCOMPARE(LinuxFileSystem().folderNaming(folder + "/none/", &naming).code(),
             int(ErrorCatalogue::FileNotFound));
    QCOMPARE(naming.names.toList(), QList<QByteArray>{"kept"});
}

QTEST_GUILESS_MAIN(TestRenamePlatform)
#include "test_rename_platform.moc"
