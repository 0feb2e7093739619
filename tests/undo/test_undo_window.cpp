// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of each command through the real window, on real folders, with scripted
// answers; the journal sits in a temporary folder.
#include "core/undo/undotexts.h"
#include "features/undo/undohistory.h"
#include "platform/linux/linuxundojournal.h"
#include "rename/renametestwindow.h"
#include "widgets/mainmenus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

using Names = QList<QByteArray>;

// Removes the "&" shortcut markers so tests can compare the plain text a user reads.
QString entryText(QAction *entry)
{
    return entry->text().remove(QLatin1Char('&'));
}

struct timespec timeOf(qint64 seconds, long nanoseconds)
{
    return {seconds, nanoseconds};
}

// Last access and last write, nanoseconds included.
QList<qint64> timesOf(const QByteArray &path)
{
    // lstat reads the entry itself, not a link's target; on failure the empty list makes any
    // comparison fail.
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return {};
    return {st.st_atim.tv_sec, st.st_atim.tv_nsec, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// Permission bits, user.DOSATTRIB ("-" when absent) and the folder's .hidden.
QString attributesOf(const TempFolder &folder, const QByteArray &name)
{
    struct stat st;
    ::stat(folder.filePath(name).constData(), &st);
    char value[64];
    // The buffer holds at most 64 bytes of the stored value; a negative size, when the attribute
    // is absent or unreadable, gives "-".
    const ssize_t size = ::getxattr(folder.filePath(name).constData(), "user.DOSATTRIB", value, 64);
    QFile hidden(QFile::decodeName(folder.filePath(".hidden")));
    // "none" stands for a folder with no .hidden file; line breaks become "|" so the whole result
    // fits on one line, as in "640 0x20 c.txt|".
    const QByteArray list = hidden.open(QIODevice::ReadOnly) ? hidden.readAll() : "none";
    // Only the permission bits, written in octal with no leading zero.
    return QString::number(st.st_mode & 07777, 8) + ' ' +
           (size < 0 ? QStringLiteral("-") : QString::fromLatin1(value, size)) + ' ' +
           QString::fromLatin1(list).replace('\n', '|');
}

// Only the text of each scripted message is kept, in the order the messages were shown.
QStringList textsOf(const ScriptedDialogs &dialogs)
{
    QStringList texts;
    for (const ScriptedDialogs::Message &message : dialogs.messages)
        texts.append(message.text);
    return texts;
}

} // namespace

// Drives each undoable command through a full MainWindow over real temporary folders; the dialogs
// are scripted, so answers, chosen folders and a progress Cancel are queued before the command
// runs.
class TestUndoWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void renameUndoneAndRedone();
    void changedSinceIsSkippedAndSaid_data();
    void changedSinceIsSkippedAndSaid();
    void cancelledUndoGoesOnLater();
    void twentyOneBatchesKeepTwenty();
    void historySurvivesARestart();
    void timesGoBackToTheNanosecond();
    void attributesGoBack();
    void movedFilesGoBack();
    void movesAcrossFileSystemsGoBack();
    void copiesAreRemovedOnlyIfTheyAreTheOnesMade();
    void movedFolderGoesBack();
    void copiedFolderGoesOnlyUnchanged_data();
    void copiedFolderGoesOnlyUnchanged();
    void deleteIsNotUndone();
    void cutJournalsUndoOnlyWhatTheySay_data();
    void cutJournalsUndoOnlyWhatTheySay();
    void interruptedBatchKeptAsItIs();

private:
    // Renames the files named to "<text>N<extension>" through the window's name change.
    void rename(const Names &names, const QString &text);
    // Looked up by id on every call, so the entry always reflects the window's current history.
    QAction *undoEntry() { return m_window->window->menus().action(QStringLiteral("annuler")); }
    QAction *redoEntry() { return m_window->window->menus().action(QStringLiteral("retablir")); }
    void makeFiles(const Names &names);

    // Created in init and destroyed in cleanup, so each test function gets its own
    // RenameTestWindow.
    std::unique_ptr<RenameTestWindow> m_window;
};

void TestUndoWindow::init()
{
    m_window = std::make_unique<RenameTestWindow>();
}

void TestUndoWindow::cleanup()
{
    m_window.reset();
}

void TestUndoWindow::makeFiles(const Names &names)
{
    // Each file holds its own name, so after renames a file's content tells which original it is.
    for (const QByteArray &name : names)
        QVERIFY(m_window->files.makeFileWithContent(name, name));
    m_window->openFiles();
}

void TestUndoWindow::rename(const Names &names, const QString &text)
{
    // Reopens so the list matches the disk before selecting; the messages are cleared so that only
    // those from this rename remain.
    m_window->openFiles();
    QVERIFY(m_window->select(names));
    m_window->ui().newNameText->setText(text);
    m_window->dialogs.messages.clear();
    m_window->window->commands().run(QStringLiteral("renameSelected"));
}

void TestUndoWindow::renameUndoneAndRedone()
{
    makeFiles({"a.jpg", "b.jpg", "c.jpg"});
    QCOMPARE(entryText(undoEntry()), QStringLiteral("Rien à annuler"));
    QVERIFY(!undoEntry()->isEnabled());
    rename({"a.jpg", "b.jpg", "c.jpg"}, QStringLiteral("Vacances"));
    const Names renamed{"Vacances1.jpg", "Vacances2.jpg", "Vacances3.jpg"};
    QCOMPARE(m_window->namesOnDisk(), renamed);
    QCOMPARE(entryText(undoEntry()), QStringLiteral("Annuler : renommage de 3 fichiers"));
    QVERIFY(undoEntry()->isEnabled());
    QCOMPARE(undoEntry()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QVERIFY(!redoEntry()->isEnabled());

    // Cleared so the emptiness check below covers only the undo.
    m_window->dialogs.messages.clear();
    undoEntry()->trigger();
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.jpg", "b.jpg", "c.jpg"}));
    // Each file is the one it was: contents follow their names.
    QCOMPARE(m_window->contentOf("b.jpg"), QByteArray("b.jpg"));
    QVERIFY(m_window->dialogs.messages.isEmpty());
    QCOMPARE(m_window->listedNames(), (QStringList{"a.jpg", "b.jpg", "c.jpg"}));
    QCOMPARE(entryText(undoEntry()), QStringLiteral("Rien à annuler"));
    QCOMPARE(entryText(redoEntry()), QStringLiteral("Rétablir : renommage de 3 fichiers"));
    QCOMPARE(redoEntry()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

    redoEntry()->trigger();
    QCOMPARE(m_window->namesOnDisk(), renamed);
    QCOMPARE(m_window->contentOf("Vacances2.jpg"), QByteArray("b.jpg"));
    QVERIFY(!redoEntry()->isEnabled());
    // After a redo the batch can be undone again, and this second undo is as silent as the first.
    undoEntry()->trigger();
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.jpg", "b.jpg", "c.jpg"}));
    QVERIFY(m_window->dialogs.messages.isEmpty());
}

void TestUndoWindow::changedSinceIsSkippedAndSaid_data()
{
    // What happens to the second renamed file (Photo2.jpg, once b.jpg) before the undo.
    QTest::addColumn<QString>("change");
    QTest::addColumn<Names>("after");
    QTest::addColumn<QString>("message");
    const QString one = QStringLiteral("Ce fichier n'a pas été remis en l'état :\nb.jpg : ");
    QTest::newRow("renamed again")
        << "rename" << Names{"a.jpg", "c.jpg", "other.jpg"} << one + UndoTexts::GoneSince;
    QTest::newRow("deleted") << "delete" << Names{"a.jpg", "c.jpg"} << one + UndoTexts::GoneSince;
    // Someone creates a new b.jpg, so the undo must not move Photo2.jpg onto it.
    QTest::newRow("old name taken")
        << "take" << Names{"Photo2.jpg", "a.jpg", "b.jpg", "c.jpg"} << one + UndoTexts::NameTaken;
    // Put back by hand: nothing to say.
    QTest::newRow("put back by hand") << "back" << Names{"a.jpg", "b.jpg", "c.jpg"} << QString();
}

void TestUndoWindow::changedSinceIsSkippedAndSaid()
{
    QFETCH(QString, change);
    QFETCH(Names, after);
    QFETCH(QString, message);
    makeFiles({"a.jpg", "b.jpg", "c.jpg"});
    rename({"a.jpg", "b.jpg", "c.jpg"}, QStringLiteral("Photo"));
    // The file that was b.jpg before the rename; each branch below changes it in a different way.
    const QByteArray renamed = m_window->files.filePath("Photo2.jpg");
    if (change == QLatin1String("rename"))
        QCOMPARE(::rename(renamed.constData(), m_window->files.filePath("other.jpg").constData()),
                 0);
    else if (change == QLatin1String("delete"))
        QCOMPARE(::unlink(renamed.constData()), 0);
    else if (change == QLatin1String("take"))
        QVERIFY(m_window->files.makeFileWithContent("b.jpg", "someone else's"));
    else
        QCOMPARE(::rename(renamed.constData(), m_window->files.filePath("b.jpg").constData()), 0);
    m_window->dialogs.messages.clear();
    // Photo1 and Photo3 go back in every row; only the changed file is left alone.
    undoEntry()->trigger();
    // Everything else is undone; nothing is replaced.
    QCOMPARE(m_window->namesOnDisk(), after);
    if (change == QLatin1String("take")) {
        QCOMPARE(m_window->contentOf("b.jpg"), QByteArray("someone else's"));
        QCOMPARE(m_window->contentOf("Photo2.jpg"), QByteArray("b.jpg"));
    }
    QStringList shown;
    for (const ScriptedDialogs::Message &m : m_window->dialogs.messages)
        shown.append(m.text);
    // At most one message, and none when the file already holds its old name.
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
    // The batch counts as undone: it can be redone, the skipped file left out again.
    QVERIFY(redoEntry()->isEnabled());
}

void TestUndoWindow::cancelledUndoGoesOnLater()
{
    Names names;
    // Three-digit names, f000 to f599, keep the list order equal to the numeric order.
    for (int i = 0; i < 600; ++i)
        names.append("f" + QByteArray::number(i).rightJustified(3, '0') + ".txt");
    makeFiles(names);
    rename(names, QStringLiteral("n"));
    // The Cancel of the progress window stops the undo between two files.
    m_window->dialogs.cancelProgressAt(256);
    undoEntry()->trigger();
    const Names half = m_window->namesOnDisk();
    // After the Cancel the last file is back under its old name and the first is not, so the undo
    // works from the end of the batch; all 600 files remain.
    QCOMPARE(half.count(QByteArray("f599.txt")), 1);
    QCOMPARE(half.count(QByteArray("f000.txt")), 0);
    QCOMPARE(half.size(), 600);
    // Still offered: the second undo takes back the rest.
    QCOMPARE(entryText(undoEntry()), QStringLiteral("Annuler : renommage de 600 fichiers"));
    // -1 turns the Cancel off for the second undo.
    m_window->dialogs.cancelProgressAt(-1);
    m_window->dialogs.messages.clear();
    undoEntry()->trigger();
    QCOMPARE(m_window->namesOnDisk(), names);
    QVERIFY(m_window->dialogs.messages.isEmpty());
}

void TestUndoWindow::twentyOneBatchesKeepTwenty()
{
    makeFiles({"x0.txt"});
    // One file renamed 21 times: x0 → x1 → … → x21.
    for (int i = 1; i <= 21; ++i) {
        m_window->openFiles();
        // Each round renames the file made by the round before, so there are 21 batches, one per
        // rename.
        QVERIFY(m_window->select({"x" + QByteArray::number(i - 1) + ".txt"}));
        m_window->ui().newNameText->setText(QStringLiteral("x%1").arg(i));
        m_window->window->commands().run(QStringLiteral("renameSelected"));
    }
    QCOMPARE(m_window->namesOnDisk(), Names{"x21.txt"});
    // Only twenty batches are kept in the journal.
    QCOMPARE(m_window->journal.batches().size(), 20);
    for (int i = 0; i < 20; ++i)
        undoEntry()->trigger();
    // The oldest (x0 → x1) dropped out.
    QCOMPARE(m_window->namesOnDisk(), Names{"x1.txt"});
    QVERIFY(!undoEntry()->isEnabled());
    QCOMPARE(m_window->dialogs.messages.size(), 21); // only the confirmations
    // A new batch ends what could be redone.
    m_window->openFiles();
    QVERIFY(m_window->select({"x1.txt"}));
    m_window->ui().newNameText->setText(QStringLiteral("y"));
    m_window->window->commands().run(QStringLiteral("renameSelected"));
    // Recording the new batch drops all twenty undone ones, leaving just the new batch.
    QCOMPARE(m_window->journal.batches().size(), 1);
    QVERIFY(!redoEntry()->isEnabled());
}

void TestUndoWindow::historySurvivesARestart()
{
    makeFiles({"a.jpg", "b.jpg"});
    rename({"a.jpg", "b.jpg"}, QStringLiteral("z"));
    // A second program on the same journal folder.
    LinuxUndoJournal again(m_window->journalFolder.path());
    MainWindow window(m_window->fileSystem, m_window->clock, m_window->dialogs, m_window->registry,
                      &again);
    // Called as at start-up, before the entry is read.
    window.checkInterruptedBatches();
    QAction *entry = window.menus().action(QStringLiteral("annuler"));
    QCOMPARE(entryText(entry), QStringLiteral("Annuler : renommage de 2 fichiers"));
    entry->trigger();
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.jpg", "b.jpg"}));
}

void TestUndoWindow::timesGoBackToTheNanosecond()
{
    makeFiles({"a.txt", "b.txt"});
    // For utimensat, index 0 is last access and index 1 is last write; non-zero nanoseconds show
    // whether the undo restores them exactly.
    const struct timespec a[2] = {timeOf(1000000000, 123456789), timeOf(1100000000, 987654321)};
    const struct timespec b[2] = {timeOf(900000000, 1), timeOf(900000001, 999999999)};
    QCOMPARE(::utimensat(AT_FDCWD, m_window->files.filePath("a.txt").constData(), a, 0), 0);
    QCOMPARE(::utimensat(AT_FDCWD, m_window->files.filePath("b.txt").constData(), b, 0), 0);
    const QList<qint64> beforeA = timesOf(m_window->files.filePath("a.txt"));
    const QList<qint64> beforeB = timesOf(m_window->files.filePath("b.txt"));
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    // Turns on the manual time and sets both dates, so the command writes new times to both files.
    m_window->ui().manualTime->setChecked(true);
    m_window->ui().accessTime.date->setDate(QDate(2001, 12, 5));
    m_window->ui().writeTime.date->setDate(QDate(2002, 7, 14));
    m_window->window->commands().run(QStringLiteral("setSelectedTimes"));
    QVERIFY(timesOf(m_window->files.filePath("a.txt")) != beforeA);
    QCOMPARE(entryText(undoEntry()),
             QStringLiteral("Annuler : changement d'heure et date de 2 fichiers"));
    undoEntry()->trigger();
    QCOMPARE(timesOf(m_window->files.filePath("a.txt")), beforeA);
    QCOMPARE(timesOf(m_window->files.filePath("b.txt")), beforeB);
    // No "not put back" message after a clean undo.
    QVERIFY(textsOf(m_window->dialogs).filter(QStringLiteral("remis")).isEmpty());
    // Redone, then b's times changed by someone else: b is left as it is and said.
    redoEntry()->trigger();
    const QList<qint64> redone = timesOf(m_window->files.filePath("a.txt"));
    // The redone access time has zero nanoseconds, showing that the redo writes the command's own
    // times again.
    QCOMPARE(redone.at(1), 0);
    // b gets a's original times, so b no longer matches what the redo wrote; the undo then leaves
    // b with them and reports ChangedSince.
    QCOMPARE(::utimensat(AT_FDCWD, m_window->files.filePath("b.txt").constData(), a, 0), 0);
    m_window->dialogs.messages.clear();
    undoEntry()->trigger();
    QCOMPARE(timesOf(m_window->files.filePath("a.txt")), beforeA);
    QCOMPARE(timesOf(m_window->files.filePath("b.txt")), beforeA);
    QCOMPARE(textsOf(m_window->dialogs),
             QStringList{QStringLiteral("Ce fichier n'a pas été remis en l'état :\nb.txt : ") +
                         UndoTexts::ChangedSince});
}

void TestUndoWindow::attributesGoBack()
{
    makeFiles({"a.txt", "b.txt", "c.txt"});
    TempFolder &files = m_window->files;
    QCOMPARE(::chmod(files.filePath("a.txt").constData(), 0640), 0);
    // Skipped where user attributes can't be stored, since the test compares them.
    if (!files.setStoredAttributes("a.txt", 0x20))
        QSKIP("this file system keeps no user attributes");
    // c.txt is listed in .hidden before the window opens, so the expected text carries "c.txt|".
    QVERIFY(files.makeFileWithContent(".hidden", "c.txt\n"));
    m_window->openFiles();
    const QString beforeA = attributesOf(files, "a.txt");
    const QString beforeB = attributesOf(files, "b.txt");
    QCOMPARE(beforeA, QStringLiteral("640 0x20 c.txt|"));
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    // Clicking the two boxes asks for read-only and hidden on a and b; b is then expected to have
    // mode 444 and a stored value.
    QTest::mouseClick(m_window->ui().readOnlyBox, Qt::LeftButton);
    QTest::mouseClick(m_window->ui().hiddenBox, Qt::LeftButton);
    m_window->window->commands().run(QStringLiteral("setSelectedAttributes"));
    QVERIFY(attributesOf(files, "a.txt") != beforeA);
    QVERIFY(attributesOf(files, "b.txt").startsWith(QStringLiteral("444 0x")));
    QCOMPARE(entryText(undoEntry()),
             QStringLiteral("Annuler : changement d'attributs de 2 fichiers"));
    m_window->dialogs.messages.clear();
    undoEntry()->trigger();
    // Mode, stored value and the .hidden contents all return to what they were before.
    QCOMPARE(attributesOf(files, "a.txt"), beforeA);
    QCOMPARE(attributesOf(files, "b.txt"), beforeB);
    QVERIFY(textsOf(m_window->dialogs).isEmpty());
    // Redo gives them again exactly what the command gave.
    redoEntry()->trigger();
    QVERIFY(attributesOf(files, "b.txt").startsWith(QStringLiteral("444 0x")));
}

void TestUndoWindow::movedFilesGoBack()
{
    TempFolder destination;
    makeFiles({"a.txt", "b.txt", "c.txt"});
    QVERIFY(m_window->select({"a.txt", "b.txt", "c.txt"}));
    // Supplies the answer to the folder choice that moveSelected asks for.
    m_window->dialogs.queueFolder(destination.path());
    m_window->window->commands().run(QStringLiteral("moveSelected"));
    QCOMPARE(m_window->namesOnDisk(), Names{});
    QCOMPARE(entryText(undoEntry()), QStringLiteral("Annuler : déplacement de 3 fichiers"));
    // One moved file is deleted where it went, another's old place is taken.
    QCOMPARE(::unlink(destination.filePath("b.txt").constData()), 0);
    QVERIFY(m_window->files.makeFileWithContent("c.txt", "new"));
    m_window->dialogs.messages.clear();
    undoEntry()->trigger();
    // Only a goes back; c's newcomer keeps its content and the moved c stays in the destination.
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt", "c.txt"}));
    QCOMPARE(m_window->contentOf("a.txt"), QByteArray("a.txt"));
    QCOMPARE(m_window->contentOf("c.txt"), QByteArray("new"));
    QVERIFY(QFile::exists(QFile::decodeName(destination.filePath("c.txt"))));
    QCOMPARE(textsOf(m_window->dialogs),
             QStringList{QStringLiteral("Ces fichiers n'ont pas été remis en l'état :\nc.txt : ") +
                         UndoTexts::NameTaken + QStringLiteral("\nb.txt : ") +
                         UndoTexts::GoneSince});
}

void TestUndoWindow::movesAcrossFileSystemsGoBack()
{
    // /dev/shm is a memory file system apart from the temporary folders where there is one.
    QTemporaryDir other(QStringLiteral("/dev/shm/kalmero-undo-XXXXXX"));
    struct stat here, there;
    if (!other.isValid() || ::stat(m_window->files.path().constData(), &here) != 0 ||
        ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 ||
        here.st_dev == there.st_dev)
        QSKIP("no second file system at hand");
    TempFolder root;
    QVERIFY(root.makeFolder("Album"));
    QVERIFY(root.makeFileWithContent("Album/one.jpg", "one"));
    makeFiles({"a.txt"});
    QVERIFY(m_window->select({"a.txt"}));
    m_window->dialogs.queueFolder(QFile::encodeName(other.path()));
    // Two batches: a file moved, then a whole folder moved, both onto the other file system.
    m_window->window->commands().run(QStringLiteral("moveSelected"));
    m_window->open(root.filePath("Album"));
    m_window->dialogs.queueFolder(QFile::encodeName(other.path()));
    m_window->window->commands().run(QStringLiteral("moveShownFolder"));
    QVERIFY(QFile::exists(other.filePath(QStringLiteral("Album/one.jpg"))));
    QVERIFY(QFile::exists(other.filePath(QStringLiteral("a.txt"))));
    // Two undos reverse both batches, newest first; afterwards the other file system's folder is
    // empty.
    undoEntry()->trigger();
    undoEntry()->trigger();
    QCOMPARE(m_window->namesOnDisk(), Names{"a.txt"});
    QCOMPARE(m_window->contentOf("a.txt"), QByteArray("a.txt"));
    QVERIFY(QFile::exists(QFile::decodeName(root.filePath("Album/one.jpg"))));
    QCOMPARE(QDir(other.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestUndoWindow::copiesAreRemovedOnlyIfTheyAreTheOnesMade()
{
    TempFolder destination;
    // The destination already holds a c.txt, so the copy of c.txt overwrites it.
    QVERIFY(destination.makeFileWithContent("c.txt", "replaced"));
    makeFiles({"a.txt", "b.txt", "c.txt"});
    QVERIFY(m_window->select({"a.txt", "b.txt", "c.txt"}));
    m_window->dialogs.queueFolder(destination.path());
    m_window->window->commands().run(QStringLiteral("copySelected"));
    QCOMPARE(entryText(undoEntry()), QStringLiteral("Annuler : copie de 3 fichiers"));
    // b's copy is written to since: it is someone's file now.
    {
        QFile copy(QFile::decodeName(destination.filePath("b.txt")));
        QVERIFY(copy.open(QIODevice::Append));
        copy.write("more");
    }
    m_window->dialogs.messages.clear();
    undoEntry()->trigger();
    // a's copy is removed; c's copy is removed too, yet reported, since the file it replaced is
    // not brought back.
    QVERIFY(!QFile::exists(QFile::decodeName(destination.filePath("a.txt"))));
    QVERIFY(QFile::exists(QFile::decodeName(destination.filePath("b.txt"))));
    QVERIFY(!QFile::exists(QFile::decodeName(destination.filePath("c.txt"))));
    // The sources are never touched.
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt", "b.txt", "c.txt"}));
    QCOMPARE(textsOf(m_window->dialogs),
             QStringList{QStringLiteral("Ces fichiers n'ont pas été remis en l'état :\nc.txt : ") +
                         UndoTexts::ReplacedByCopy + QStringLiteral("\nb.txt : ") +
                         UndoTexts::NotTheCopy});
}

void TestUndoWindow::movedFolderGoesBack()
{
    TempFolder root, destination;
    QVERIFY(root.makeFolder("Photos"));
    const QByteArray photos = root.filePath("Photos");
    QVERIFY(QFile(QFile::decodeName(photos + "/one.jpg")).open(QIODevice::WriteOnly));
    // Shows the Photos folder itself, which is what moveShownFolder moves.
    m_window->open(photos);
    m_window->dialogs.queueFolder(destination.path());
    m_window->window->commands().run(QStringLiteral("moveShownFolder"));
    QVERIFY(QFile::exists(QFile::decodeName(destination.filePath("Photos/one.jpg"))));
    QVERIFY(!QFile::exists(QFile::decodeName(photos)));
    QCOMPARE(entryText(undoEntry()),
             QStringLiteral("Annuler : déplacement du répertoire « Photos »"));
    undoEntry()->trigger();
    QVERIFY(QFile::exists(QFile::decodeName(photos + "/one.jpg")));
    QVERIFY(!QFile::exists(QFile::decodeName(destination.filePath("Photos"))));
    // Redo moves the folder to the destination again.
    redoEntry()->trigger();
    QVERIFY(QFile::exists(QFile::decodeName(destination.filePath("Photos/one.jpg"))));
}

void TestUndoWindow::copiedFolderGoesOnlyUnchanged_data()
{
    // Appending to a path that doesn't exist yet creates it, so "a file added" works through the
    // same code.
    QTest::addColumn<QByteArray>("change"); // a file written inside the copy, if any
    QTest::addColumn<bool>("removed");
    QTest::newRow("as made") << QByteArray() << true;
    QTest::newRow("a file added") << QByteArray("Photos/new.jpg") << false;
    // A write deep inside the copy is enough to keep the whole folder.
    QTest::newRow("a file written") << QByteArray("Photos/deep/one.jpg") << false;
}

void TestUndoWindow::copiedFolderGoesOnlyUnchanged()
{
    QFETCH(QByteArray, change);
    QFETCH(bool, removed);
    TempFolder root, destination;
    QVERIFY(root.makeFolder("Photos"));
    QVERIFY(root.makeFolder("Photos/deep"));
    QVERIFY(root.makeFileWithContent("Photos/deep/one.jpg", "one"));
    m_window->open(root.filePath("Photos"));
    m_window->dialogs.queueFolder(destination.path());
    m_window->window->commands().run(QStringLiteral("copyShownFolder"));
    QVERIFY(QFile::exists(QFile::decodeName(destination.filePath("Photos/deep/one.jpg"))));
    QCOMPARE(entryText(undoEntry()), QStringLiteral("Annuler : copie du répertoire « Photos »"));
    if (!change.isEmpty()) {
        QFile file(QFile::decodeName(destination.filePath(change)));
        QVERIFY(file.open(QIODevice::Append));
        file.write("mine");
    }
    m_window->dialogs.messages.clear();
    undoEntry()->trigger();
    // The copied folder is removed only when nothing in it changed; the source folder stays either
    // way.
    QCOMPARE(QFile::exists(QFile::decodeName(destination.filePath("Photos"))), !removed);
    QVERIFY(QFile::exists(QFile::decodeName(root.filePath("Photos/deep/one.jpg"))));
    QCOMPARE(textsOf(m_window->dialogs),
             removed ? QStringList()
                     : QStringList{QStringLiteral("Ce fichier n'a pas été remis en l'état :\n"
                                                  "Photos : ") +
                                   UndoTexts::NotTheCopy});
}

void TestUndoWindow::deleteIsNotUndone()
{
    makeFiles({"a.txt", "b.txt"});
    rename({"a.txt"}, QStringLiteral("z"));
    m_window->openFiles();
    QVERIFY(m_window->select({"b.txt"}));
    // Deleting records no batch, so the Undo entry still names the rename.
    m_window->window->commands().run(QStringLiteral("deleteSelected"));
    QCOMPARE(m_window->namesOnDisk(), Names{"z.txt"});
    // The entry still names the last batch that can be undone.
    QCOMPARE(entryText(undoEntry()), QStringLiteral("Annuler : renommage de 1 fichier"));
    undoEntry()->trigger();
    QCOMPARE(m_window->namesOnDisk(), Names{"a.txt"});
}

void TestUndoWindow::cutJournalsUndoOnlyWhatTheySay_data()
{
    // The journal of a rename of f0…f3 to g0…g3 that went through (every file renamed), cut
    // after `keep` bytes, or with its first line replaced.
    QTest::addColumn<int>("keep");          // -1: the whole journal
    // keep takes only -1, the whole journal, or -2, cut inside the third step.
    QTest::addColumn<QByteArray>("header"); // empty: as written
    QTest::addColumn<Names>("after");
    QTest::addColumn<QString>("message");
    const QString asked =
        QStringLiteral("Une opération a été interrompue : renommage de 4 fichiers.");
    QTest::newRow("whole, never closed")
        << -1 << QByteArray() << Names{"f0", "f1", "f2", "f3"} << asked;
    // Cut in the middle of the third step: the two first are undone, nothing else is touched.
    QTest::newRow("cut in a step") << -2 << QByteArray() << Names{"f0", "f1", "g2", "g3"}
                                   << asked + QStringLiteral("\nLa fin de son journal est "
                                                             "illisible (ligne 4 coupée ou "
                                                             "illisible) : elle est ignorée.");
    QTest::newRow("another version")
        << -1
        << QByteArray("{\"v\":9,\"kind\":\"batch\",\"command\":\"renameSelected\",\"steps\":4}")
        << Names{"g0", "g1", "g2", "g3"}
        << QStringLiteral("Le journal d'annulation « 00000001-x.jsonl » est illisible (ligne 1 : "
                          "version du journal inconnue (9)) : il est mis de côté, aucun fichier "
                          "n'est touché.");
    QTest::newRow("no JSON at all")
        << -1 << QByteArray("\x01\x02garbage") << Names{"g0", "g1", "g2", "g3"}
        << QStringLiteral("Le journal d'annulation « 00000001-x.jsonl » "
                          "est illisible (ligne 1 coupée ou "
                          "illisible) : il est mis de côté, aucun "
                          "fichier n'est touché.");
}

void TestUndoWindow::cutJournalsUndoOnlyWhatTheySay()
{
    QFETCH(int, keep);
    QFETCH(QByteArray, header);
    QFETCH(Names, after);
    QFETCH(QString, message);
    TempFolder journals;
    const QByteArray folder = m_window->files.path() + '/';
    QList<JournalStep> steps;
    for (int i = 0; i < 4; ++i) {
        const QByteArray from = "f" + QByteArray::number(i), to = "g" + QByteArray::number(i);
        // g0…g3 hold f0…f3's contents: the disk as the finished rename left it.
        QVERIFY(m_window->files.makeFileWithContent(to, from));
        steps.append({QStringLiteral("rename"), folder, from, to});
    }
    // The batch's journal lines, header first then one line per step, split so the header can be
    // replaced.
    QList<QByteArray> lines = JournalFormat::batchLines({QStringLiteral("renameSelected"),
                                                         QStringLiteral("renommage de 4 fichiers"),
                                                         QString(),
                                                         4,
                                                         {}},
                                                        steps)
                                  .split('\n');
    if (!header.isEmpty())
        lines[0] = header;
    QByteArray text = lines.join('\n');
    if (keep == -2)
        text = text.left(text.indexOf("\"g2\"") + 2);
    QFile file(QFile::decodeName(journals.filePath("00000001-x.jsonl")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    // Fresh dialogs, so the single message counted below comes from this start alone.
    ScriptedDialogs dialogs;
    LinuxUndoJournal journal(journals.path());
    MainWindow window(m_window->fileSystem, m_window->clock, dialogs, m_window->registry, &journal);
    window.checkInterruptedBatches(); // Yes: undo what was done
    // A whole journal undoes all four renames, a cut one only the first two, and an unreadable
    // header touches nothing.
    QCOMPARE(m_window->namesOnDisk(), after);
    QVERIFY(!dialogs.messages.isEmpty());
    // The question's first part, before its choice.
    QCOMPARE(dialogs.messages.first().text.section(QStringLiteral("\n\n"), 0, 0), message);
    QCOMPARE(dialogs.messages.size(), 1);
    // A journal set aside is kept for whoever wants to look, and never read again.
    if (header.isEmpty())
        QVERIFY(LinuxUndoJournal(journals.path()).batches().first().state.undone());
    else
        QVERIFY(QFile::exists(QFile::decodeName(journals.filePath("00000001-x.jsonl.illisible"))));
}

void TestUndoWindow::interruptedBatchKeptAsItIs()
{
    makeFiles({"a.txt", "b.txt"});
    rename({"a.txt", "b.txt"}, QStringLiteral("k"));
    // The journal as a crash would leave it: without its last marks.
    const QString id = m_window->journal.batches().first().id;
    QFile file(QFile::decodeName(m_window->journalFolder.filePath(id.toLatin1())));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Cuts the text just before the first {"done" mark, dropping that mark and everything after
    // it.
    text.truncate(text.indexOf("{\"done\""));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    ScriptedDialogs dialogs;
    // The scripted Cancel answers the Yes/No question with No.
    dialogs.queueAnswer(Answer::Cancel); // No: keep the files as they are
    LinuxUndoJournal journal(m_window->journalFolder.path());
    MainWindow window(m_window->fileSystem, m_window->clock, dialogs, m_window->registry, &journal);
    window.checkInterruptedBatches();
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().buttons, MessageButtons::YesNo);
    // The renamed files stay as the interrupted rename left them.
    QCOMPARE(m_window->namesOnDisk(), (Names{"k1.txt", "k2.txt"}));
    // Asked once: the batch is closed, and can still be undone.
    LinuxUndoJournal later(m_window->journalFolder.path());
    MainWindow again(m_window->fileSystem, m_window->clock, dialogs, m_window->registry, &later);
    again.checkInterruptedBatches();
    // Still one message: the second start asks nothing, since the batch was closed the first time.
    QCOMPARE(dialogs.messages.size(), 1);
    again.menus().action(QStringLiteral("annuler"))->trigger();
    // The closed batch can still be undone through the second window's menu.
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt", "b.txt"}));
}

// A full application object, unlike the rules test, since these tests build windows and widgets.
QTEST_MAIN(TestUndoWindow)
#include "test_undo_window.moc"
