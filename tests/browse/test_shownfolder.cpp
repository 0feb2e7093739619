// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mainwindowfixture.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

// What a folder command may do to the folder it was run on.
enum class ShownFolder { Untouched, CopiedAway, MovedAway, Deleted };

// A file as a later command could have changed it: bytes, mode, last write, stored attributes.
struct FileState
{
    // Read only for regular files; folders and links keep an empty value.
    QByteArray content;
    // The whole st_mode from lstat, so both the entry's type and its permission bits are compared.
    mode_t mode = 0;
    // Nanoseconds: seconds times 10^9 plus the nanosecond part; for example 5 s and 7 ns give
    // 5000000007.
    qint64 lastWrite = 0;
    // Raw value of user.DOSATTRIB, empty when the entry has none.
    QByteArray stored;
    // Defaulted comparison covers all four fields, so a change to any one makes two trees differ.
    bool operator==(const FileState &) const = default;
};

using Tree = QMap<QString, FileState>;
using Contents = QMap<QString, QByteArray>;

// Walks every entry below the folder, hidden ones included, and keys each one by its path minus
// the root: "/tmp/x/b/un.txt" under "/tmp/x/b" becomes "/un.txt". A folder that does not exist
// yields an empty tree.
Tree readTree(const QByteArray &folder)
{
    Tree tree;
    const QString root = QFile::decodeName(folder);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        // lstat reports a link itself rather than its target. On failure the zeroed struct leaves
        // zeros.
        struct stat status = {};
        ::lstat(native.constData(), &status);
        FileState state;
        state.mode = status.st_mode;
        state.lastWrite = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        char stored[64];
        // Reads at most 64 bytes. A missing or larger value makes the call return -1, which gives
        // an empty value.
        const ssize_t length = ::lgetxattr(native.constData(), "user.DOSATTRIB", stored, 64);
        state.stored = length < 0 ? QByteArray() : QByteArray(stored, length);
        QFile file(path);
        if (S_ISREG(status.st_mode) && file.open(QIODevice::ReadOnly))
            state.content = file.readAll();
        tree.insert(path.mid(root.size()), state);
    }
    return tree;
}

// The names and contents of a tree, as a copy carries them.
Contents contents(const Tree &tree)
{
    // Keeps names and bytes only, dropping mode, times and stored attributes, which a copy may not
    // carry.
    Contents result;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        result.insert(it.key(), it->content);
    return result;
}

} // namespace

// Lets the ShownFolder column travel through QTest data and QFETCH.
Q_DECLARE_METATYPE(ShownFolder)

// Every command acts on the folder the window shows, and only there, even after a folder that
// could not be listed.
class TestShownFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandsAfterUnlistableFolder_data();
    void commandsAfterUnlistableFolder();
    void closingRefreshOfUnlistableFolder_data();
    void closingRefreshOfUnlistableFolder();
};

void TestShownFolder::commandsAfterUnlistableFolder_data()
{
    // procedure is a command name passed to commands().run. shownAfter is what must become of
    // folder b.
    QTest::addColumn<QString>("procedure");
    // A protected folder is refused by the folder commands that would take it away.
    QTest::addColumn<bool>("shownIsProtected");
    QTest::addColumn<ShownFolder>("shownAfter");
    using enum ShownFolder;
    QTest::newRow("copy files") << "copySelected" << false << Untouched;
    QTest::newRow("move files") << "moveSelected" << false << Untouched;
    QTest::newRow("delete files") << "deleteSelected" << false << Untouched;
    QTest::newRow("rename") << "renameSelected" << false << Untouched;
    QTest::newRow("times") << "setSelectedTimes" << false << Untouched;
    QTest::newRow("attributes") << "setSelectedAttributes" << false << Untouched;
    QTest::newRow("copy folder") << "copyShownFolder" << false << CopiedAway;
    QTest::newRow("move folder") << "moveShownFolder" << false << MovedAway;
    QTest::newRow("move protected folder") << "moveShownFolder" << true << Untouched;
    QTest::newRow("delete folder") << "deleteShownFolder" << false << Deleted;
    QTest::newRow("delete protected folder") << "deleteShownFolder" << true << Untouched;
}

// Opens a, then opens b after the fake file system was told b cannot be listed. Whatever the
// procedure, a must stay byte for byte as it was, and only b may be copied, moved or deleted.
void TestShownFolder::commandsAfterUnlistableFolder()
{
    QFETCH(QString, procedure);
    QFETCH(bool, shownIsProtected);
    QFETCH(ShownFolder, shownAfter);
    TempFolder top, destination;
    QVERIFY(top.makeFolder("a") && top.makeFolder("b"));
    for (const char *folder : {"a/", "b/"}) {
        QVERIFY(top.makeFileWithContent(QByteArray(folder) + "un.txt", folder + QByteArray("1")));
        QVERIFY(top.makeFileWithContent(QByteArray(folder) + "deux.txt", folder + QByteArray("2")));
    }
    const QByteArray a = top.filePath("a");
    const QByteArray b = top.filePath("b");
    const QByteArray home = qgetenv("HOME");
    // Restores HOME on every exit, including the early return of a failed check.
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    if (shownIsProtected)
        qputenv("HOME", b);
    MainWindowFixture fixture;
    MainWindowControls &ui = fixture.window->ui();
    fixture.open(a);
    fixture.fileSystem.unlistableFolder = b;
    fixture.open(b);
    // Snapshots are taken after both opens, so only the procedure's effects are compared.
    const Tree aBefore = readTree(a);
    const Tree bBefore = readTree(b);
    // Selection, new name, read-only box and a queued destination give every procedure its input
    // without waiting on a dialog.
    fixture.window->commands().run(QStringLiteral("selectall"));
    ui.newNameText->setText(QStringLiteral("neuf"));
    ui.readOnlyBox->setChecked(true);
    fixture.dialogs.queueFolder(destination.path());
    fixture.window->commands().run(procedure);

    QCOMPARE(readTree(a), aBefore);
    const Tree moved = readTree(destination.filePath("b"));
    const bool kept = shownAfter == ShownFolder::Untouched || shownAfter == ShownFolder::CopiedAway;
    // b survives only if it was left alone or copied. After a move or a delete its tree reads as
    // empty.
    QCOMPARE(readTree(b), kept ? bBefore : Tree());
    const bool carried =
        shownAfter == ShownFolder::CopiedAway || shownAfter == ShownFolder::MovedAway;
    // A copy is judged by names and bytes only.
    QCOMPARE(contents(moved), carried ? contents(bBefore) : Contents());
    // The destination holds b itself plus its entries. With b's two files that is 2 + 1 = 3
    // entries, or none when nothing was carried.
    QCOMPARE(readTree(destination.path()).size(), carried ? moved.size() + 1 : 0);
    QCOMPARE(ui.fileList->folder(), ui.folderTree->folder());
}

void TestShownFolder::closingRefreshOfUnlistableFolder_data()
{
    QTest::addColumn<QString>("procedure");
    // deselect is among the commands that re-read the list without counting totals.
    for (const char *procedure : {"renameSelected", "setSelectedAttributes", "deselect",
                                  "copySelected", "deleteSelected", "copyShownFolder"})
        QTest::newRow(procedure) << procedure;
}

// The folder can no longer be listed when the command reads it again: its list is emptied and
// counted, whether the command counts its totals or not.
void TestShownFolder::closingRefreshOfUnlistableFolder()
{
    // The folder becomes unlistable after its files were listed and selected, so only the
    // command's own re-read fails. The window must stay on that folder, with an empty list counted
    // as 0 files and 0 bytes.
    QFETCH(QString, procedure);
    TempFolder shown, destination;
    QVERIFY(shown.makeFile("un.txt", 3) && shown.makeFile("deux.txt", 4));
    MainWindowFixture fixture;
    MainWindowControls &ui = fixture.window->ui();
    fixture.open(shown.path());
    fixture.window->commands().run(QStringLiteral("selectall"));
    ui.newNameText->setText(QStringLiteral("neuf"));
    ui.readOnlyBox->setChecked(true);
    fixture.dialogs.queueFolder(destination.path());
    fixture.fileSystem.unlistableFolder = shown.path();
    fixture.window->commands().run(procedure);
    QCOMPARE(ui.folderTree->folder(), shown.path());
    QCOMPARE(ui.fileList->folder(), shown.path());
    QCOMPARE(fixture.listedNames(), QStringList());
    QCOMPARE(fixture.panel(1), QStringLiteral("0 fichier(s)"));
    QCOMPARE(fixture.panel(2), QStringLiteral("Taille : 0 Octet(s)"));
}

QTEST_MAIN(TestShownFolder)
#include "test_shownfolder.moc"
