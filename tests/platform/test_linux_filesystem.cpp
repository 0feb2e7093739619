// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/errorcatalogue.h"
#include "platform/linux/dosattributes.h"
#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/mountedvolumes.h"
#include "support/support_unprivileged.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// Exercises the Linux file-system layer with Qt Test: the DOS-style attribute word helpers, folder
// listings, size totals, file details and reads, the current folder, mounted-volume filtering with
// its escape decoding, and the translated errno texts. One temporary folder is filled once in
// initTestCase and shared by most test functions, while tests that need a clean or special tree
// make their own TempFolder. Data functions supply rows whose expected sizes and attribute words
// match the files created there, so a change to initTestCase must be mirrored in those rows. Rows
// marked needsXattr are skipped when the temporary folder's file system refused the stored
// attribute words. The accented name is given as raw UTF-8 bytes so the test does not depend on
// the source file's encoding.
const QByteArray Accented = "\xc3\xa9t\xc3\xa9.txt"; // "été.txt"
const QByteArray InvalidUtf8 = "bad\xff.txt";

// Returns a pointer into listing.files, so it stays valid only while the listing lives; the first
// entry whose raw byte name matches wins, and nullptr means no entry had that name.
const ListedFile *findFile(const FolderListing &listing, const QByteArray &name)
{
    for (const ListedFile &file : listing.files) {
        if (file.name == name)
            return &file;
    }
    return nullptr;
}

} // namespace

// Only initTestCase writes the shared folder and m_xattrs; the test functions read them
// afterwards.
class TestLinuxFileSystem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void parseStoredWord_data();
    void parseStoredWord();
    void attributeWord_data();
    void attributeWord();
    void readStoredWord_data();
    void readStoredWord();
    void keepsStoredWords();

    void listFiles_data();
    void listFiles();
    void listFilesHoldsEveryFileAndNoFolder();
    void listFilesOfLargeFolder();
    void listFilesOfUnreadableFolder_data();
    void listFilesOfUnreadableFolder();
    void listSubfolders_data();
    void listSubfolders();
    void unexaminableEntriesForUnprivilegedUser();

    void totalSizeMatchesListing();
    void totalSizeOfSparseFile();
    void totalSizeFailure_data();
    void totalSizeFailure();

    void fileDetails_data();
    void fileDetails();
    void fileDetailsLastWrite_data();
    void fileDetailsLastWrite();
    void readFile_data();
    void readFile();
    void isFolder_data();
    void isFolder();
    void currentFolder();

    void isUserVolume_data();
    void isUserVolume();
    void unescapeMountPath_data();
    void unescapeMountPath();
    void unescapeLabel_data();
    void unescapeLabel();
    void volumes();

    void errorsInFrench_data();
    void errorsInFrench();

private:
    // Lets a data row that depends on stored attribute words be skipped rather than fail on file
    // systems without user extended attributes.
    void skipWithoutStoredAttributes(bool needsXattr) const;

    // Shared tree built by initTestCase; its file sizes (plain.txt 10, readonly.txt 6 and so on)
    // are the figures the data rows expect.
    TempFolder m_folder;
    LinuxFileSystem m_fs;
    // True only when all three stored attribute words below could be written.
    bool m_xattrs = false;
};

void TestLinuxFileSystem::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Each size given here reappears as an expected size in listFiles_data and fileDetails_data,
    // so both must change together.
    QVERIFY(m_folder.makeFile("plain.txt", 10));
    QVERIFY(m_folder.makeFile("empty", 0));
    QVERIFY(m_folder.makeFile("with space.txt", 3));
    QVERIFY(m_folder.makeFile(Accented, 4));
    QVERIFY(m_folder.makeFile(InvalidUtf8, 5));
    QVERIFY(m_folder.makeFile(".hidden", 1));
    QVERIFY(m_folder.makeFile("system.dat", 2));
    QVERIFY(m_folder.makeFile("stored-hidden.txt", 8));
    QVERIFY(m_folder.makeFile("readonly.txt", 6));
    // Mode 0444 removes every write bit, which the attribute word reports as read-only (word 1 in
    // the rows).
    QCOMPARE(::chmod(m_folder.filePath("readonly.txt").constData(), 0444), 0);
    // Link targets are relative, so they resolve inside the temporary folder wherever it lives.
    QCOMPARE(::symlink("plain.txt", m_folder.filePath("link-to-file").constData()), 0);
    QCOMPARE(::symlink("nowhere", m_folder.filePath("dangling").constData()), 0);
    // A link that names itself, so following it fails with a loop error rather than reaching a
    // target.
    QCOMPARE(::symlink("loop", m_folder.filePath("loop").constData()), 0);
    QVERIFY(m_folder.makeFolder("sub"));
    QVERIFY(m_folder.makeFolder(".dotdir"));
    QVERIFY(m_folder.makeFolder("hidden-dir"));
    QVERIFY(m_folder.makeFile("sub/inner.txt", 9));
    // A link to a folder, expected among subfolders and never among files.
    QCOMPARE(::symlink("sub", m_folder.filePath("link-to-sub").constData()), 0);
    // The && chain stops at the first failure, so m_xattrs is false as soon as one word cannot be
    // stored and the other two may be left unset.
    m_xattrs = m_folder.setStoredAttributes("system.dat", 0x24) &&
               m_folder.setStoredAttributes("stored-hidden.txt", 0x22) &&
               m_folder.setStoredAttributes("hidden-dir", 0x12);
}

void TestLinuxFileSystem::cleanupTestCase()
{
    // QTemporaryDir removes by decoded names, which cannot give back the invalid byte.
    ::unlink(m_folder.filePath(InvalidUtf8).constData());
}

void TestLinuxFileSystem::skipWithoutStoredAttributes(bool needsXattr) const
{
    if (needsXattr && !m_xattrs)
        QSKIP("the temporary folder's file system keeps no user extended attributes");
}

// Accepted text is "0x" or "0X" followed by hex digits of either case whose value fits in 32 bits,
// optionally with one trailing NUL; anything else, including the binary form, parses as 0.
void TestLinuxFileSystem::parseStoredWord_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<quint32>("word");
    QTest::newRow("hex text") << QByteArray("0x22") << 0x22u;
    QTest::newRow("upper-case prefix") << QByteArray("0X20") << 0x20u;
    QTest::newRow("mixed-case digits") << QByteArray("0xaBc") << 0xabcu;
    QTest::newRow("leading zeros") << QByteArray("0x00000024") << 0x24u;
    QTest::newRow("trailing NUL") << QByteArray("0x20\0", 5) << 0x20u;
    QTest::newRow("largest word") << QByteArray("0xffffffff") << 0xffffffffu;
    // One more than the largest 32-bit value, so the result is 0 instead of a truncated word.
    QTest::newRow("too large") << QByteArray("0x100000000") << 0u;
    QTest::newRow("prefix alone") << QByteArray("0x") << 0u;
    QTest::newRow("no prefix") << QByteArray("22") << 0u;
    QTest::newRow("empty") << QByteArray() << 0u;
    QTest::newRow("bad digit") << QByteArray("0x2g") << 0u;
    QTest::newRow("trailing space") << QByteArray("0x20 ") << 0u;
    QTest::newRow("binary form") << QByteArray("\x03\x00\x24\x00\x00\x00", 6) << 0u;
    // Bytes after the NUL make the value invalid, so only a lone trailing NUL is tolerated.
    QTest::newRow("text then binary") << QByteArray("0x20\0\x03\x00", 7) << 0u;
}

void TestLinuxFileSystem::parseStoredWord()
{
    QFETCH(QByteArray, value);
    QFETCH(quint32, word);
    QCOMPARE(DosAttributes::parseStoredWord(value), word);
}

// Each row builds a word from the mode, the name, the stored word and the .hidden listing; for
// "all four", mode 0444 gives 0x1, the leading dot gives 0x2 and the stored 0x24 is kept, so the
// word is 0x27.
void TestLinuxFileSystem::attributeWord_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<bool>("listed"); // named in the folder's .hidden
    QTest::addColumn<quint32>("word");
    QTest::newRow("plain file") << 0644 << QByteArray("a.txt") << 0u << false << 0u;
    QTest::newRow("no write bit") << 0444 << QByteArray("a.txt") << 0u << false << 1u;
    // Any write bit, even the owner's alone or only the group's, keeps the read-only bit clear.
    QTest::newRow("owner write only") << 0200 << QByteArray("a.txt") << 0u << false << 0u;
    QTest::newRow("group write only") << 0464 << QByteArray("a.txt") << 0u << false << 0u;
    QTest::newRow("dot name") << 0644 << QByteArray(".profile") << 0u << false << 2u;
    // Only a leading dot sets the hidden bit; a dot inside the name does not.
    QTest::newRow("dot inside the name") << 0644 << QByteArray("a.b") << 0u << false << 0u;
    QTest::newRow("stored hidden") << 0644 << QByteArray("a.txt") << 0x2u << false << 0x2u;
    QTest::newRow("stored system and archive")
        << 0644 << QByteArray("a") << 0x24u << false << 0x24u;
    // The stored 0x21 loses its 0x1 bit, so read-only comes from the mode alone and the result is
    // 0x20.
    QTest::newRow("stored read-only not trusted")
        << 0644 << QByteArray("a") << 0x21u << false << 0x20u;
    QTest::newRow("all four") << 0444 << QByteArray(".a") << 0x24u << false << 0x27u;
    // Bits this code does not derive, such as 0x80, pass through from the stored word unchanged.
    QTest::newRow("other bits kept") << 0644 << QByteArray("a") << 0x80u << false << 0x80u;
    QTest::newRow("listed") << 0644 << QByteArray("a.txt") << 0u << true << 2u;
    // Being listed adds the hidden bit on top of the mode-derived and stored bits: 0x1 | 0x2 |
    // 0x24 = 0x27.
    QTest::newRow("listed, stored word kept") << 0444 << QByteArray("a") << 0x24u << true << 0x27u;
}

void TestLinuxFileSystem::attributeWord()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, name);
    QFETCH(quint32, stored);
    QFETCH(bool, listed);
    QFETCH(quint32, word);
    // S_IFREG is added so the mode describes a regular file, as a real stat would.
    QCOMPARE(DosAttributes::attributeWord(mode_t(S_IFREG | mode), name, stored, listed), word);
}

void TestLinuxFileSystem::readStoredWord_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<bool>("needsXattr");
    // The only row that needs a stored word; the others expect 0, meaning nothing was stored or
    // the name is missing, with no error reported.
    QTest::newRow("stored word") << QByteArray("system.dat") << 0x24u << true;
    QTest::newRow("none stored") << QByteArray("plain.txt") << 0u << false;
    QTest::newRow("link") << QByteArray("link-to-file") << 0u << false;
    QTest::newRow("missing file") << QByteArray("missing") << 0u << false;
}

void TestLinuxFileSystem::readStoredWord()
{
    QFETCH(QByteArray, name);
    QFETCH(quint32, word);
    QFETCH(bool, needsXattr);
    skipWithoutStoredAttributes(needsXattr);
    QCOMPARE(DosAttributes::readStoredWord(m_folder.filePath(name).constData()), word);
    // The folder descriptor form must give the same word as the path form, so both are compared
    // against one expected value.
    const int dirFd = ::open(m_folder.path().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(dirFd >= 0);
    // The descriptor is closed before the comparison so that a failing QCOMPARE, which returns at
    // once, does not leave it open.
    const quint32 viaFolder = DosAttributes::readStoredWord(dirFd, name.constData());
    ::close(dirFd);
    QCOMPARE(viaFolder, word);
}

void TestLinuxFileSystem::keepsStoredWords()
{
    // Whether the folder keeps stored words must agree with whether initTestCase could write them.
    QCOMPARE(DosAttributes::keepsStoredWords(m_folder.path().constData()), m_xattrs);
    struct statfs proc;
    // /proc is used as a known file system without user attributes, but only after statfs confirms
    // it really is proc.
    if (::statfs("/proc", &proc) != 0 || proc.f_type != PROC_SUPER_MAGIC)
        QSKIP("no proc file system mounted at /proc to stand for one without user attributes");
    QVERIFY(!DosAttributes::keepsStoredWords("/proc"));
}

void TestLinuxFileSystem::listFiles_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("sizeErrno");
    QTest::addColumn<quint32>("attributes");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<bool>("needsXattr");
    // sizeErrno 0 in every row means each size was obtained, including for dangling links and
    // loops.
    QTest::newRow("plain") << QByteArray("plain.txt") << 10ll << 0 << 0u << "plain.txt" << false;
    QTest::newRow("empty") << QByteArray("empty") << 0ll << 0 << 0u << "empty" << false;
    QTest::newRow("space") << QByteArray("with space.txt") << 3ll << 0 << 0u << "with space.txt"
                           << false;
    QTest::newRow("accented") << Accented << 4ll << 0 << 0u << QString::fromUtf8("été.txt")
                              << false;
    // The raw name keeps the 0xff byte, while the display name replaces it with U+FFFD.
    QTest::newRow("invalid UTF-8")
        << InvalidUtf8 << 5ll << 0 << 0u << QStringLiteral("bad\uFFFD.txt") << false;
    QTest::newRow("dot file") << QByteArray(".hidden") << 1ll << 0 << 2u << ".hidden" << false;
    QTest::newRow("read-only") << QByteArray("readonly.txt") << 6ll << 0 << 1u << "readonly.txt"
                               << false;
    // The size is the target's 10 bytes, so listFiles follows links that resolve.
    QTest::newRow("link to a file")
        << QByteArray("link-to-file") << 10ll << 0 << 0u << "link-to-file" << false;
    // The link's own length: the seven bytes of "nowhere".
    QTest::newRow("dangling link")
        << QByteArray("dangling") << 7ll << 0 << 0u << "dangling" << false;
    // A loop is listed as a dangling link is: by the link itself, four bytes of "loop".
    QTest::newRow("link loop") << QByteArray("loop") << 4ll << 0 << 0u << "loop" << false;
    QTest::newRow("stored system, archive")
        << QByteArray("system.dat") << 2ll << 0 << 0x24u << "system.dat" << true;
    QTest::newRow("stored hidden")
        << QByteArray("stored-hidden.txt") << 8ll << 0 << 0x22u << "stored-hidden.txt" << true;
}

// Every row reads the listing afresh, so the shared folder is listed once per row.
void TestLinuxFileSystem::listFiles()
{
    QFETCH(QByteArray, name);
    QFETCH(qint64, size);
    QFETCH(int, sizeErrno);
    QFETCH(quint32, attributes);
    QFETCH(QString, displayName);
    QFETCH(bool, needsXattr);
    skipWithoutStoredAttributes(needsXattr);
    const FolderListing listing = m_fs.listFiles(m_folder.path());
    QVERIFY(!listing.error.isError());
    const ListedFile *file = findFile(listing, name);
    QVERIFY(file);
    QCOMPARE(file->displayName, displayName);
    QCOMPARE(file->size, size);
    QCOMPARE(file->sizeErrno, sizeErrno);
    QCOMPARE(file->attributes, attributes);
}

void TestLinuxFileSystem::listFilesHoldsEveryFileAndNoFolder()
{
    // The trailing slash checks that a path ending in '/' lists the same folder.
    const FolderListing listing = m_fs.listFiles(m_folder.path() + '/');
    QVERIFY(!listing.error.isError());
    QSet<QByteArray> names;
    for (const ListedFile &file : listing.files)
        names.insert(file.name);
    const QSet<QByteArray> expected = {
        "plain.txt",  "empty",        "with space.txt",    Accented,       InvalidUtf8, ".hidden",
        "system.dat", "readonly.txt", "stored-hidden.txt", "link-to-file", "dangling",  "loop"};
    QCOMPARE(names, expected);
    // Comparing the count as well as the set proves that no name was listed twice.
    QCOMPARE(listing.files.size(), expected.size());
    // The same pass gives the subfolders, as listSubfolders does.
    QSet<QByteArray> subfolders;
    for (const ListedFile &folder : listing.subfolders)
        subfolders.insert(folder.name);
    // Links to folders count as subfolders, while links to files, dangling links and loops stay
    // among the files.
    QCOMPARE(subfolders, QSet<QByteArray>({"sub", "link-to-sub", ".dotdir", "hidden-dir"}));
}

void TestLinuxFileSystem::listFilesOfLargeFolder()
{
    // Past a few thousand files the listing is shared between two threads.
    TempFolder folder;
    // Each file "fN" has size N % 7, so its expected size can be recomputed from its name alone;
    // f123, for example, should be 4 bytes.
    const int count = 9001;
    for (int i = 0; i < count; ++i)
        QVERIFY(folder.makeFile("f" + QByteArray::number(i), i % 7));
    const FolderListing listing = m_fs.listFiles(folder.path());
    QVERIFY(!listing.error.isError());
    QCOMPARE(listing.files.size(), count);
    QSet<QByteArray> names;
    for (const ListedFile &file : listing.files) {
        names.insert(file.name);
        QCOMPARE(file.size, file.name.mid(1).toInt() % 7);
    }
    // A set as large as the count shows that splitting the work lost no name and gave none twice.
    QCOMPARE(names.size(), count);
}

void TestLinuxFileSystem::listFilesOfUnreadableFolder_data()
{
    // Root reads any folder whatever its permissions, so a refusal cannot be shown here.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("missing folder") << QByteArray("missing") << int(ErrorCatalogue::PathNotFound);
    // A regular file given as a folder is reported as PathNotFound, the same as a missing path.
    QTest::newRow("a file") << QByteArray("plain.txt") << int(ErrorCatalogue::PathNotFound);
}

void TestLinuxFileSystem::listFilesOfUnreadableFolder()
{
    QFETCH(QByteArray, name);
    QFETCH(int, code);
    const FolderListing listing = m_fs.listFiles(m_folder.filePath(name));
    QCOMPARE(listing.error.code(), code);
    QVERIFY(listing.files.isEmpty());
    // listSubfolders must report the same code for the same path as listFiles.
    QCOMPARE(m_fs.listSubfolders(m_folder.filePath(name)).error.code(), code);
}

void TestLinuxFileSystem::listSubfolders_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<quint32>("attributes");
    QTest::addColumn<bool>("needsXattr");
    QTest::newRow("folder") << QByteArray("sub") << 0u << false;
    QTest::newRow("link to a folder") << QByteArray("link-to-sub") << 0u << false;
    QTest::newRow("dot folder") << QByteArray(".dotdir") << 2u << false;
    // 0x12 is taken from the stored word as it stands, since a folder name without a dot adds
    // nothing of its own.
    QTest::newRow("stored hidden") << QByteArray("hidden-dir") << 0x12u << true;
}

void TestLinuxFileSystem::listSubfolders()
{
    QFETCH(QByteArray, name);
    QFETCH(quint32, attributes);
    QFETCH(bool, needsXattr);
    skipWithoutStoredAttributes(needsXattr);
    const SubfolderListing listing = m_fs.listSubfolders(m_folder.path());
    QVERIFY(!listing.error.isError());
    // Four entries: sub, link-to-sub, .dotdir and hidden-dir.
    QCOMPARE(listing.folders.size(), 4);
    // Both readings describe each folder alike.
    for (const QList<ListedFile> &folders :
         {listing.folders, m_fs.listFiles(m_folder.path()).subfolders}) {
        // The loop runs over copies of both lists, one from listSubfolders and one from listFiles,
        // so either reading must give the same name, display name and attributes.
        const auto found = std::find_if(folders.cbegin(), folders.cend(),
                                        [&](const ListedFile &f) { return f.name == name; });
        QVERIFY(found != folders.cend());
        QCOMPARE(found->displayName, QString::fromUtf8(name));
        QCOMPARE(found->attributes, attributes);
    }
}

void TestLinuxFileSystem::unexaminableEntriesForUnprivilegedUser()
{
    if (::geteuid() != 0)
        QSKIP("needs root to act as another user");
    // "locked" may be neither read nor entered; "blind" may be read but not entered, so its
    // names are known and nothing else.
    TempFolder top;
    // The other user must be able to read and enter the top folder, which a temporary folder does
    // not allow by default.
    QCOMPARE(::chmod(top.path().constData(), 0755), 0);
    QVERIFY(top.makeFolder("locked") && top.makeFile("locked/secret.txt", 3));
    QVERIFY(top.makeFolder("blind") && top.makeFile("blind/seen.txt", 5));
    QCOMPARE(::symlink("locked/secret.txt", top.filePath("into-locked").constData()), 0);
    QCOMPARE(::symlink("loop-b", top.filePath("loop-a").constData()), 0);
    QCOMPARE(::symlink("loop-a", top.filePath("loop-b").constData()), 0);
    QVERIFY(top.makeFile("plain.txt", 7));
    QCOMPARE(::chmod(top.filePath("locked").constData(), 0000), 0);
    QCOMPARE(::chmod(top.filePath("blind").constData(), 0444), 0);
    // The lambda runs under another user and returns 1 at the first failed check, warning which
    // one, because QVERIFY cannot report from there.
    const int failed = runAsNobody([&] {
        const LinuxFileSystem fs;
        const FolderListing listing = fs.listFiles(top.path());
        const FolderListing blind = fs.listFiles(top.filePath("blind"));
        // Start at -1 so that a total left unset is not mistaken for a correct 0.
        qint64 total = -1, blindTotal = -1;
        const AppError totalError =
            fs.totalSize(top.path(), {"into-locked", "loop-a", "plain.txt"}, &total);
        const AppError blindError = fs.totalSize(top.filePath("blind"), {"seen.txt"}, &blindTotal);
        // Gives -1 for a missing entry or one whose size failed, so a check cannot pass by chance.
        const auto sizeOf = [](const FolderListing &l, const QByteArray &name) {
            for (const ListedFile &file : l.files)
                if (file.name == name && file.sizeErrno == 0)
                    return file.size;
            return qint64(-1);
        };
        const std::pair<const char *, bool> checks[] = {
            {"the folder is listed", !listing.error.isError()},
            {"a link into a locked folder is the link", sizeOf(listing, "into-locked") == 17},
            {"a loop of links is the link", sizeOf(listing, "loop-a") == 6},
            {"the plain file keeps its size", sizeOf(listing, "plain.txt") == 7},
            {"a folder that cannot be entered lists its names", !blind.error.isError()},
            {"with no size", sizeOf(blind, "seen.txt") == 0},
            {"the totals count them", !totalError.isError() && total == 30},
            {"and count nothing for the unseen", !blindError.isError() && blindTotal == 0}};
        for (const auto &[what, passed] : checks) {
            if (!passed) {
                qWarning("failed as nobody: %s", what);
                return 1;
            }
        }
        return 0;
    });
    QCOMPARE(failed, 0);
}

void TestLinuxFileSystem::totalSizeMatchesListing()
{
    const FolderListing listing = m_fs.listFiles(m_folder.path());
    QList<QByteArray> names;
    qint64 listed = 0;
    // The total is compared against the listing's own sum over the same names, so both must count
    // links and dangling links alike.
    for (const ListedFile &file : listing.files) {
        if (file.size < 0)
            continue; // its failure is the subject of totalSizeFailure
        names.append(file.name);
        listed += file.size;
    }
    qint64 total = -1;
    QVERIFY(!m_fs.totalSize(m_folder.path(), names, &total).isError());
    QCOMPARE(total, listed);
    // An empty name list is not an error and overwrites the total with 0.
    QVERIFY(!m_fs.totalSize(m_folder.path(), {}, &total).isError());
    QCOMPARE(total, 0);
}

void TestLinuxFileSystem::totalSizeOfSparseFile()
{
    TempFolder folder;
    // 5 GiB plus one byte lies beyond 32 bits, so a total truncated to 32 bits would be caught.
    const qint64 big = 5ll * 1024 * 1024 * 1024 + 1;
    QVERIFY(folder.makeFile("big.iso", 0));
    QVERIFY(folder.makeFile("small", 3));
    // truncate extends the empty file without writing data; a file system that refuses it makes
    // the test skip rather than fail.
    if (::truncate(folder.filePath("big.iso").constData(), big) != 0)
        QSKIP("the temporary folder's file system cannot hold a 5 GB sparse file");
    qint64 total = 0;
    QVERIFY(!m_fs.totalSize(folder.path(), {"big.iso", "small"}, &total).isError());
    QCOMPARE(total, big + 3);
}

void TestLinuxFileSystem::totalSizeFailure_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::addColumn<int>("code");
    // An empty folder suffix means the shared folder itself, where "plain.txt" exists but "gone"
    // does not.
    QTest::newRow("vanished file") << QByteArray() << QList<QByteArray>{"plain.txt", "gone"}
                                   << int(ErrorCatalogue::FileNotFound);
    // Appended to the shared folder's path, this names a subfolder that does not exist, which is
    // reported as FileNotFound as well.
    QTest::newRow("missing folder") << QByteArray("/missing") << QList<QByteArray>{"plain.txt"}
                                    << int(ErrorCatalogue::FileNotFound);
}

void TestLinuxFileSystem::totalSizeFailure()
{
    QFETCH(QByteArray, folder);
    QFETCH(QList<QByteArray>, names);
    QFETCH(int, code);
    qint64 total = 42;
    const AppError error = m_fs.totalSize(m_folder.path() + folder, names, &total);
    QCOMPARE(error.code(), code);
    // On failure the previous 42 must survive, even though "plain.txt" was counted before "gone"
    // failed in the first row.
    QCOMPARE(total, 42); // the caller keeps its previous figure
}

void TestLinuxFileSystem::fileDetails_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<quint32>("attributes");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("needsXattr");
    QTest::newRow("plain") << QByteArray("plain.txt") << 10ll << 0u << 0 << false;
    QTest::newRow("read-only") << QByteArray("readonly.txt") << 6ll << 1u << 0 << false;
    QTest::newRow("dot file") << QByteArray(".hidden") << 1ll << 2u << 0 << false;
    QTest::newRow("link to a file") << QByteArray("link-to-file") << 10ll << 0u << 0 << false;
    // 7 is the length of the link text "nowhere", the same figure listFiles reports.
    QTest::newRow("dangling link") << QByteArray("dangling") << 7ll << 0u << 0 << false;
    QTest::newRow("stored word") << QByteArray("system.dat") << 2ll << 0x24u << 0 << true;
    QTest::newRow("missing") << QByteArray("missing") << 0ll << 0u
                             << int(ErrorCatalogue::FileNotFound) << false;
    QTest::newRow("link loop") << QByteArray("loop") << 4ll << 0u << 0 << false;
}

void TestLinuxFileSystem::fileDetails()
{
    QFETCH(QByteArray, name);
    QFETCH(qint64, size);
    QFETCH(quint32, attributes);
    QFETCH(int, code);
    QFETCH(bool, needsXattr);
    skipWithoutStoredAttributes(needsXattr);
    FileDetails details;
    QCOMPARE(m_fs.fileDetails(m_folder.filePath(name), &details).code(), code);
    // Details are only meaningful on success, so nothing more is checked after an expected error.
    if (code != 0)
        return;
    QCOMPARE(details.size, size);
    QCOMPARE(details.attributes, attributes);
}

void TestLinuxFileSystem::fileDetailsLastWrite_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::newRow("summer") << QDateTime(QDate(2019, 7, 14), QTime(13, 45, 30));
    QTest::newRow("winter midnight") << QDateTime(QDate(2020, 1, 2), QTime(0, 0, 0));
    // A time before 1970 checks that a negative time since the epoch is read back correctly.
    QTest::newRow("before 1970") << QDateTime(QDate(1965, 3, 1), QTime(8, 0, 1));
}

void TestLinuxFileSystem::fileDetailsLastWrite()
{
    QFETCH(QDateTime, when);
    TempFolder folder;
    QVERIFY(folder.makeFile("dated.txt", 1));
    QVERIFY(folder.setLastWrite("dated.txt", when));
    FileDetails details;
    QVERIFY(!m_fs.fileDetails(folder.filePath("dated.txt"), &details).isError());
    QCOMPARE(details.lastWrite, when);
    // The time must come back as local time, not UTC, as well as equal to the value that was set.
    QCOMPARE(details.lastWrite.timeSpec(), Qt::LocalTime);
}

void TestLinuxFileSystem::readFile_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("code");
    // Larger than typical single read sizes, so the "large file" rows check that a file is read to
    // its end and cut at the exact limit.
    const QByteArray large(200000, 'x');
    QTest::newRow("whole file") << QByteArray("text") << 100ll << QByteArray("hello world") << 0;
    QTest::newRow("exactly its size")
        << QByteArray("text") << 11ll << QByteArray("hello world") << 0;
    QTest::newRow("cut short") << QByteArray("text") << 5ll << QByteArray("hello") << 0;
    // A limit of 0 succeeds and yields an empty buffer.
    QTest::newRow("nothing asked") << QByteArray("text") << 0ll << QByteArray() << 0;
    QTest::newRow("large file") << QByteArray("large") << (1ll << 30) << large << 0;
    QTest::newRow("large file cut") << QByteArray("large") << 150000ll << large.left(150000) << 0;
    QTest::newRow("missing") << QByteArray("missing") << 100ll << QByteArray()
                             << int(ErrorCatalogue::FileNotFound);
    // With an empty name the path is the temporary folder, so the error is SystemErrorBase plus
    // EISDIR.
    QTest::newRow("a folder") << QByteArray() << 100ll << QByteArray()
                              << int(ErrorCatalogue::SystemErrorBase + EISDIR);
    // A pipe with no writer named like a picture: read as empty, without waiting for one.
    QTest::newRow("a named pipe") << QByteArray("pipe.jpg") << 100ll << QByteArray() << 0;
}

void TestLinuxFileSystem::readFile()
{
    QFETCH(QByteArray, name);
    QFETCH(qint64, maxBytes);
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    TempFolder folder;
    QVERIFY(folder.makeFileWithContent("text", "hello world"));
    QVERIFY(folder.makeFile("large", 200000));
    QCOMPARE(::mkfifo(folder.filePath("pipe.jpg").constData(), 0644), 0);
    // Starting from "previous" shows that the buffer is replaced, and that a failure leaves it
    // empty rather than keeping old content.
    QByteArray read = "previous";
    // Every row creates its own folder with the text file, the large file and the pipe, so the
    // missing and empty-name rows also run beside a pipe.
    QCOMPARE(m_fs.readFile(folder.filePath(name), maxBytes, &read).code(), code);
    QCOMPARE(read, content);
}

void TestLinuxFileSystem::isFolder_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("folder") << QByteArray("sub") << true;
    QTest::newRow("link to a folder") << QByteArray("link-to-sub") << true;
    QTest::newRow("file") << QByteArray("plain.txt") << false;
    // A dangling link is not a folder, and neither is a missing path; both give false, not an
    // error.
    QTest::newRow("dangling link") << QByteArray("dangling") << false;
    QTest::newRow("missing") << QByteArray("missing") << false;
}

void TestLinuxFileSystem::isFolder()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, folder);
    QCOMPARE(m_fs.isFolder(m_folder.filePath(name)), folder);
}

void TestLinuxFileSystem::currentFolder()
{
    const QByteArray previous = m_fs.currentFolder();
    QCOMPARE(previous, QFile::encodeName(QDir::currentPath()));
    // The folder is entered through the shared folder's path, which may pass through links; the
    // expected value therefore uses the canonical path.
    QCOMPARE(::chdir(m_folder.filePath("sub").constData()), 0);
    const QByteArray inside = m_fs.currentFolder();
    // The old folder is restored before comparing, because a failing QCOMPARE returns at once and
    // would leave the process elsewhere.
    QCOMPARE(::chdir(previous.constData()), 0);
    QCOMPARE(inside,
             QFile::encodeName(QDir(QFile::decodeName(m_folder.filePath("sub"))).canonicalPath()));
}

void TestLinuxFileSystem::isUserVolume_data()
{
    QTest::addColumn<QByteArray>("mountPoint");
    QTest::addColumn<QByteArray>("fsType");
    QTest::addColumn<bool>("isDirectory");
    QTest::addColumn<bool>("user");
    QTest::newRow("root") << QByteArray("/") << QByteArray("ext4") << true << true;
    // An overlay counts as a user volume only at "/", as in a container's root; elsewhere the
    // "overlay elsewhere" row rejects it.
    QTest::newRow("root in a container")
        << QByteArray("/") << QByteArray("overlay") << true << true;
    QTest::newRow("home") << QByteArray("/home") << QByteArray("btrfs") << true << true;
    QTest::newRow("usb key") << QByteArray("/media/anne/CLE USB") << QByteArray("vfat") << true
                             << true;
    QTest::newRow("removable under /run/media")
        << QByteArray("/run/media/anne/DATA") << QByteArray("ntfs3") << true << true;
    QTest::newRow("network share")
        << QByteArray("/home/anne/nas") << QByteArray("fuse.sshfs") << true << true;
    // A path that only starts with the letters of "/dev" is not under /dev, so matching is by
    // whole path component.
    QTest::newRow("name that only starts like /dev")
        << QByteArray("/devices") << QByteArray("ext4") << true << true;
    QTest::newRow("proc") << QByteArray("/proc") << QByteArray("proc") << true << false;
    QTest::newRow("cgroup") << QByteArray("/sys/fs/cgroup") << QByteArray("cgroup2") << true
                            << false;
    QTest::newRow("devpts") << QByteArray("/dev/pts") << QByteArray("devpts") << true << false;
    QTest::newRow("tmpfs") << QByteArray("/tmp") << QByteArray("tmpfs") << true << false;
    QTest::newRow("overlay elsewhere")
        << QByteArray("/var/lib/containers/x/merged") << QByteArray("overlay") << true << false;
    QTest::newRow("snap") << QByteArray("/snap/core22/1033") << QByteArray("squashfs") << true
                          << false;
    // Under /run and /dev even a real disk type is rejected, so the mount point decides there, not
    // the type.
    QTest::newRow("real type under /run")
        << QByteArray("/run/user/1000/disk") << QByteArray("ext4") << true << false;
    QTest::newRow("document portal")
        << QByteArray("/run/user/1000/doc") << QByteArray("fuse.portal") << true << false;
    QTest::newRow("real type under /dev")
        << QByteArray("/dev/shm/x") << QByteArray("ext4") << true << false;
    QTest::newRow("sandbox") << QByteArray("/mnt/sandboxing/env/python") << QByteArray("ext4")
                             << true << false;
    QTest::newRow("docker") << QByteArray("/var/lib/docker") << QByteArray("ext4") << true << false;
    // A mount point that is not a folder, such as a file bound over another, is never a user
    // volume.
    QTest::newRow("bound single file")
        << QByteArray("/etc/hosts") << QByteArray("ext4") << false << false;
}

void TestLinuxFileSystem::isUserVolume()
{
    QFETCH(QByteArray, mountPoint);
    QFETCH(QByteArray, fsType);
    QFETCH(bool, isDirectory);
    QFETCH(bool, user);
    QCOMPARE(MountedVolumes::isUserVolume(mountPoint, fsType, isDirectory), user);
}

// Mount paths use three-digit octal escapes; malformed ones are kept as written.
void TestLinuxFileSystem::unescapeMountPath_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("plain") << QByteArray("/media/anne/DATA") << QByteArray("/media/anne/DATA");
    QTest::newRow("space") << QByteArray("/media/anne/CLE\\040USB")
                           << QByteArray("/media/anne/CLE USB");
    QTest::newRow("tab and newline")
        << QByteArray("/mnt/a\\011b\\012c") << QByteArray("/mnt/a\tb\nc");
    // Decoding is one pass: \134 becomes a backslash and the following "040" stays literal, so the
    // result is "\040", not a space.
    QTest::newRow("backslash") << QByteArray("/mnt/a\\134040") << QByteArray("/mnt/a\\040");
    QTest::newRow("escape cut short") << QByteArray("/mnt/a\\04") << QByteArray("/mnt/a\\04");
    // 8 and 9 are not octal digits, so the sequence is left untouched.
    QTest::newRow("not octal") << QByteArray("/mnt/a\\089") << QByteArray("/mnt/a\\089");
    QTest::newRow("UTF-8 kept") << QByteArray("/media/\xc3\xa9t\xc3\xa9")
                                << QByteArray("/media/\xc3\xa9t\xc3\xa9");
}

void TestLinuxFileSystem::unescapeMountPath()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, path);
    QCOMPARE(MountedVolumes::unescapeMountPath(field), path);
}

// Labels use \x followed by two hex digits of either case; a shorter escape is kept as written.
void TestLinuxFileSystem::unescapeLabel_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("label");
    QTest::newRow("plain") << QByteArray("DATA") << QByteArray("DATA");
    QTest::newRow("space") << QByteArray("CLE\\x20USB") << QByteArray("CLE USB");
    QTest::newRow("upper-case hex") << QByteArray("A\\x2FB") << QByteArray("A/B");
    // Escaped bytes are decoded one by one, which rebuilds the UTF-8 for "été".
    QTest::newRow("UTF-8 bytes") << QByteArray("\\xc3\\xa9t\\xc3\\xa9")
                                 << QByteArray("\xc3\xa9t\xc3\xa9");
    QTest::newRow("escape cut short") << QByteArray("A\\x2") << QByteArray("A\\x2");
}

void TestLinuxFileSystem::unescapeLabel()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, label);
    QCOMPARE(MountedVolumes::unescapeLabel(name), label);
}

void TestLinuxFileSystem::volumes()
{
    const QList<Volume> volumes = m_fs.volumes();
    QVERIFY(!volumes.isEmpty());
    // Root comes first and must be ready.
    QCOMPARE(volumes.first().mountPoint, QByteArray("/"));
    QVERIFY(volumes.first().ready);
    QSet<QByteArray> seen;
    for (qsizetype i = 0; i < volumes.size(); ++i) {
        const QByteArray &mountPoint = volumes[i].mountPoint;
        // Each mount point must be an existing folder and appear once.
        QVERIFY2(m_fs.isFolder(mountPoint), mountPoint.constData());
        QVERIFY2(!seen.contains(mountPoint), mountPoint.constData());
        seen.insert(mountPoint);
        // Order is checked from the second entry on, so the root may come first while the rest are
        // sorted by mount point.
        if (i > 1)
            QVERIFY(volumes[i - 1].mountPoint < mountPoint);
    }
}

void TestLinuxFileSystem::errorsInFrench_data()
{
    QTest::addColumn<int>("errnum");
    // One row per errno number, each named with the C library's text so a failure shows which
    // message is concerned.
    for (int errnum = 1; errnum <= 133; ++errnum)
        QTest::addRow("%d %s", errnum, std::strerror(errnum)) << errnum;
}

// Words that read the same in both languages may appear; any other word of the C library's
// English text may not.
void TestLinuxFileSystem::errorsInFrench()
{
    QFETCH(int, errnum);
    // \W+ with Unicode properties splits on any non-word character, so accented French letters
    // stay inside words.
    static const QRegularExpression Separators(QStringLiteral("\\W+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    // Words of two letters or fewer are dropped, because short words are too often common to both
    // languages.
    const auto words = [](const QString &text) {
        QSet<QString> set;
        for (const QString &word : text.toLower().split(Separators, Qt::SkipEmptyParts))
            if (word.size() > 2)
                set.insert(word);
        return set;
    };
    // Words spelled the same in English and French, which a correct translation may share with the
    // English text.
    static const QSet<QString> Shared = {
        QStringLiteral("permission"), QStringLiteral("argument"), QStringLiteral("message"),
        QStringLiteral("machine"),    QStringLiteral("type"),     QStringLiteral("communication"),
        QStringLiteral("format"),     QStringLiteral("structure")};
    // Every errno in the range must map to an error with a non-empty description.
    const AppError error = FileSystem::errorFromErrno(errnum);
    QVERIFY(error.isError());
    QVERIFY(!error.description().trimmed().isEmpty());
    // The English text is read from the C library, so what counts as English depends on the
    // process locale.
    const QSet<QString> english = words(QString::fromLocal8Bit(std::strerror(errnum))) - Shared;
    const QSet<QString> common = english & words(error.description());
    // The French description is printed when a word is shared, to show which translation needs
    // attention.
    QVERIFY2(common.isEmpty(), qPrintable(error.description()));
}

QTEST_APPLESS_MAIN(TestLinuxFileSystem)
#include "test_linux_filesystem.moc"
