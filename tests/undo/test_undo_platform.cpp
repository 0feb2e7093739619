// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's folder and the state an undo reads and puts back, on real folders.
#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/linuxundojournal.h"
#include "support/support_unprivileged.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Exercises the Linux undo journal and file system against real temporary folders rather than
// fakes. The journal tests cover where the journal folder is chosen from XDG_STATE_HOME, how batch
// files are named, created and read back by a second journal object, and that a file the program
// cannot open is left untouched. The file-system tests check that an unprivileged owner can put
// attributes back, that folder-relative batch reads give the same states as per-path reads, and
// that the attributes the writer reports match what a later read finds. Some cases hand files to
// the nobody user and skip when no unprivileged child can run or the file system keeps no user
// attributes.
class TestUndoPlatform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultFolder_data();
    void defaultFolder();
    void journalFilesSortAndAreMadeWhole();
    void journalThatCannotBeOpenedIsKept();
    void attributesGoBackForTheirOwner();
    void folderReadsMatchPathReads_data();
    void folderReadsMatchPathReads();
    void attributesMadeMatchReadsAfter_data();
    void attributesMadeMatchReadsAfter();
};

void TestUndoPlatform::defaultFolder_data()
{
    QTest::addColumn<QByteArray>("state"); // XDG_STATE_HOME; "unset" for none
    QTest::addColumn<QByteArray>("folder");
    const QByteArray home = QFile::encodeName(QDir::homePath());
    // When the variable is set to an absolute path, the program's folder name is appended directly
    // to it.
    QTest::newRow("set") << QByteArray("/var/lib/anne") << QByteArray("/var/lib/anne/kalmero");
    QTest::newRow("unset") << QByteArray("unset") << home + "/.local/state/kalmero";
    // The base directory rules ignore a relative path.
    QTest::newRow("relative") << QByteArray("state") << home + "/.local/state/kalmero";
    // An empty value counts as unset and falls back under the home directory.
    QTest::newRow("empty") << QByteArray() << home + "/.local/state/kalmero";
}

void TestUndoPlatform::defaultFolder()
{
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, folder);
    // The value and the set flag are both saved because an empty value and an unset variable are
    // separate rows here.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    if (state == "unset")
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", state);
    const QByteArray found = LinuxUndoJournal::defaultFolder();
    // The environment is restored before QCOMPARE, which returns on failure and would otherwise
    // leave the variable changed for later tests.
    if (wasSet)
        qputenv("XDG_STATE_HOME", saved);
    else
        qunsetenv("XDG_STATE_HOME");
    QCOMPARE(found, folder);
}

void TestUndoPlatform::journalFilesSortAndAreMadeWhole()
{
    TempFolder root;
    // Neither "state" nor "kalmero" exists yet, so the journal must create both levels.
    const QByteArray folder = root.path() + "/state/kalmero";
    LinuxUndoJournal journal(folder);
    // A folder that does not exist reads as no batches, not as an error.
    QVERIFY(journal.batches().isEmpty());
    QList<QString> ids;
    for (int i = 0; i < 3; ++i) {
        QString id;
        const QList<JournalStep> steps{{QStringLiteral("rename"), "/x/", "a", "b"}};
        // start returns false on success and fills id; three identical batches are enough to check
        // ordering.
        QVERIFY(!journal.start(
            {QStringLiteral("renameSelected"), QStringLiteral("renommage"), QString(), 1, {}},
            steps, &id));
        ids.append(id);
    }
    // Made with its parents, for its owner alone.
    struct stat st;
    QCOMPARE(::stat(folder.constData(), &st), 0);
    // Masking with 0777 keeps only the permission bits; 0700 leaves group and others with no
    // access.
    QCOMPARE(st.st_mode & 0777, 0700u);
    QList<QString> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // Sorting the ids as strings must not reorder them, so a sorted directory listing gives
    // creation order.
    QCOMPARE(sorted, ids);
    // The zero-padded prefix keeps string order equal to numeric order past nine batches.
    QVERIFY(ids.first().startsWith(QStringLiteral("00000001-")));
    // A new program reads them back in the same order, each with its header and steps.
    LinuxUndoJournal again(folder);
    QCOMPARE(again.batches().size(), 3);
    QCOMPARE(again.batches().last().id, ids.last());
    QVERIFY(!again.batches().first().header.started.isEmpty());
    const JournalReading reading = again.read(ids.first());
    QCOMPARE(reading.steps.size(), 1);
    QCOMPARE(reading.steps.first().to, QByteArray("b"));
    // A batch that was started but never closed reads back as interrupted.
    QVERIFY(reading.state.interrupted());
}

// A journal the program cannot open now is neither read as unreadable nor set aside: a later
// start that can open it finds the batch as it was.
void TestUndoPlatform::journalThatCannotBeOpenedIsKept()
{
    TempFolder root;
    const QByteArray folder = root.path() + "/kalmero";
    QString id;
    {
        LinuxUndoJournal journal(folder);
        QVERIFY(!journal.start(
            {QStringLiteral("renameSelected"), QStringLiteral("renommage"), QString(), 1, {}},
            {{QStringLiteral("rename"), "/x/", "a", "b"}}, &id));
    }
    const QByteArray path = folder + '/' + id.toLatin1();
    // Root and journal folder go to nobody so that user can list the folder, while mode 0 on the
    // file, still owned by the test user, stops nobody from opening it.
    QCOMPARE(::chown(root.path().constData(), NobodyId, NobodyId), 0);
    QCOMPARE(::chown(folder.constData(), NobodyId, NobodyId), 0);
    QCOMPARE(::chmod(path.constData(), 0), 0);
    const int result = runAsNobody([&folder] {
        LinuxUndoJournal journal(folder);
        // Yields 0 only if the batch is neither listed nor reported as unreadable.
        return journal.batches().isEmpty() && journal.takeUnreadable().isEmpty() ? 0 : 1;
    });
    QCOMPARE(result, 0);
    // The file must still be in place, not removed or moved aside.
    QVERIFY(QFile::exists(QString::fromLocal8Bit(path)));
    // With read and write given back to the owner, a new journal loads the same batch under the
    // same id.
    QCOMPARE(::chmod(path.constData(), 0600), 0);
    LinuxUndoJournal again(folder);
    QCOMPARE(again.batches().size(), 1);
    QCOMPARE(again.batches().first().id, id);
}

void TestUndoPlatform::attributesGoBackForTheirOwner()
{
    // A read-only file's user attribute can be put back by its owner, who is no superuser.
    TempFolder folder;
    QVERIFY(folder.makeFile("a.txt"));
    const QByteArray path = folder.filePath("a.txt");
    if (!folder.setStoredAttributes("a.txt", 0x20))
        QSKIP("this file system keeps no user attributes");
    QCOMPARE(::chown(folder.path().constData(), NobodyId, NobodyId), 0);
    QCOMPARE(::chown(path.constData(), NobodyId, NobodyId), 0);
    const int result = runAsNobody([&path] {
        LinuxFileSystem fileSystem;
        EntryState before, after, now;
        // Distinct return codes show which step failed once the result is compared outside.
        if (fileSystem.entryState(path, &before) || fileSystem.setAttributes(path, 1 | 2))
            return 1;
        // The new attributes must differ from the old ones and leave no write bit for anyone.
        if (fileSystem.entryState(path, &after) || after.attributes == before.attributes ||
            (after.attributes.mode & 0222))
            return 2;
        // Restoring both the before and after states shows the owner can go either way, including
        // writing a file that is read-only.
        if (fileSystem.putBackAttributes(path, before.attributes) ||
            fileSystem.entryState(path, &now) || now.attributes != before.attributes)
            return 3;
        if (fileSystem.putBackAttributes(path, after.attributes) ||
            fileSystem.entryState(path, &now) || now.attributes != after.attributes)
            return 4;
        return 0;
    });
    // A result of -1 means no unprivileged child ran, so the test skips rather than fails.
    if (result == -1)
        QSKIP("no unprivileged child could run");
    QCOMPARE(result, 0);
}

void TestUndoPlatform::folderReadsMatchPathReads_data()
{
    QTest::addColumn<int>("files");
    QTest::newRow("few files, one thread") << 8;
    QTest::newRow("a large selection, read in two threads") << 6000;
}

void TestUndoPlatform::folderReadsMatchPathReads()
{
    // The batch reads go relative to the open folder, split between threads: each state must
    // be the one the path form reads, links, a stored attribute, ".hidden" and a name gone
    // included, at both ends of the list.
    QFETCH(int, files);
    TempFolder folder;
    // "gone-first" and "gone-last" are never created, so both ends of the list name entries that
    // are missing, at the edges of any split between threads.
    QList<QByteArray> names{"gone-first"};
    for (int i = 0; i < files; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        QVERIFY(folder.makeFile(name, i % 3));
        names.append(name);
    }
    const bool stored = folder.setStoredAttributes("f1", 0x21);
    QCOMPARE(::chmod(folder.filePath("f2").constData(), 0444), 0);
    // The ".hidden" file names f3 and link, one per line, so f3 must come back as listed hidden.
    QVERIFY(folder.makeFileWithContent(".hidden", "f3\nlink\n"));
    QCOMPARE(::symlink("f1", folder.filePath("link").constData()), 0);
    // The link points to a name that does not exist, so only the link itself can be read.
    QCOMPARE(::symlink("nowhere", folder.filePath("dangling").constData()), 0);
    names << "link"
          << "dangling"
          << "gone-last";
    LinuxFileSystem fileSystem;
    // Following a link may touch its access time once (relatime): done before the comparison.
    fileSystem.entryStates(folder.path(), names);
    // Both lists hold one optional per name, in the order given, empty where that entry could not
    // be read.
    const QList<std::optional<EntryState>> states = fileSystem.entryStates(folder.path(), names);
    const QList<std::optional<EntryState>> times = fileSystem.entryTimesIn(folder.path(), names);
    QCOMPARE(states.size(), names.size());
    QCOMPARE(times.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A dangling link has times but no attributes to read.
        EntryState one, oneTimes;
        // entryState and entryTimes return nonzero on failure, so the negation means the read
        // succeeded.
        const bool readable = !fileSystem.entryState(folder.filePath(names[i]), &one);
        const bool timed = !fileSystem.entryTimes(folder.filePath(names[i]), &oneTimes);
        QVERIFY2(states[i].has_value() == readable, names[i].constData());
        QVERIFY2(times[i].has_value() == timed, names[i].constData());
        if (timed) {
            QCOMPARE(times[i]->identity, oneTimes.identity);
            QVERIFY2(times[i]->times == oneTimes.times, names[i].constData());
        }
        if (!readable)
            continue;
        QCOMPARE(states[i]->identity, one.identity);
        QVERIFY2(states[i]->times == one.times, names[i].constData());
        QCOMPARE(states[i]->attributes, one.attributes);
    }
    QVERIFY(times[names.indexOf("dangling")].has_value());
    QVERIFY(states[names.indexOf("f3")]->attributes.listedHidden);
    // The link points to f1, so its stored flag must equal whether f1's attribute was set: states
    // are read through the link.
    QCOMPARE(states[names.indexOf("link")]->attributes.stored, stored);
    // The mode carries the permission bits exactly as chmod set them.
    QCOMPARE(states[names.indexOf("f2")]->attributes.mode, 0444u);
}

void TestUndoPlatform::attributesMadeMatchReadsAfter_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("storedBefore"); // -1: no user attribute
    QTest::addColumn<uint>("mode");
    QTest::addColumn<uint>("word");
    QTest::newRow("archive given") << QByteArray("a.txt") << -1 << 0644u << 0x20u;
    QTest::newRow("read-only given") << QByteArray("a.txt") << 0x20 << 0644u << 0x21u;
    QTest::newRow("read-only taken") << QByteArray("a.txt") << 0x21 << 0444u << 0x20u;
    QTest::newRow("stored bits taken away") << QByteArray("a.txt") << 0x26 << 0600u << 0x0u;
    QTest::newRow("the same again") << QByteArray("a.txt") << 0x20 << 0640u << 0x20u;
    QTest::newRow("hidden dot name") << QByteArray(".a") << -1 << 0644u << 0x22u;
}

void TestUndoPlatform::attributesMadeMatchReadsAfter()
{
    // What the writer says each file was left with is what an undo compares later: it must be
    // what a read finds.
    QFETCH(QByteArray, name);
    QFETCH(int, storedBefore);
    QFETCH(uint, mode);
    QFETCH(uint, word);
    TempFolder folder;
    QVERIFY(folder.makeFile(name));
    QVERIFY(folder.makeFile("b.txt"));
    // With -1 no attribute is written beforehand and the skip cannot happen.
    if (storedBefore >= 0 && !folder.setStoredAttributes(name, quint32(storedBefore)))
        QSKIP("this file system keeps no user attributes");
    QCOMPARE(::chmod(folder.filePath(name).constData(), mode), 0);
    LinuxFileSystem fileSystem;
    // written counts the entries done, and made receives what each file was left with, in the
    // order the names are passed.
    qsizetype written = 0;
    QList<EntryAttributes> made;
    QVERIFY(
        !fileSystem.setAttributesInFolder(folder.path(), {name, "b.txt"}, word, &written, &made));
    QCOMPARE(written, 2);
    QCOMPARE(made.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EntryState now;
        // Index 0 is the row's file and index 1 is b.txt, matching the list passed to the writer.
        QVERIFY(!fileSystem.entryState(folder.filePath(i == 0 ? name : "b.txt"), &now));
        QCOMPARE(made[i].mode, now.attributes.mode);
        QCOMPARE(made[i].stored, now.attributes.stored);
        QCOMPARE(made[i].storedValue, now.attributes.storedValue);
    }
}

// The tests run without an application object because none of them needs one.
QTEST_APPLESS_MAIN(TestUndoPlatform)
#include "test_undo_platform.moc"
