// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/browse/selection.h"
#include "support/mainwindowfixture.h"
#include "support/support_loopdisk.h"
#include "support/support_unprivileged.h"
#include "timeattr/sambarecords.h"
#include "widgets/filelist.h"
#include "widgets/windowstate.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <functional>

namespace {

// Messages are compared to these texts exactly, spelling included.
const QString NoSelection = QStringLiteral("Selectionner un fichier!");
const QString DiskFull = QStringLiteral("Disque plein.Veuillez le remplacer et tapez Ok");

QByteArray readFile(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    // A missing or unreadable file reads as "<absent>". A comparison with the expected content
    // then fails and shows that value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

bool exists(const QByteArray &path)
{
    struct stat st;
    // lstat does not follow symbolic links, so a link counts as present even when its target is
    // gone.
    return ::lstat(path.constData(), &st) == 0;
}

// What any change to a file shows: its mode, status change time, last write time and stored
// attribute word.
QByteArray snapshot(const QByteArray &path)
{
    struct statx status;
    // A file that cannot be examined gives "gone", which differs from any real snapshot.
    if (::statx(AT_FDCWD, path.constData(), 0, STATX_MODE | STATX_CTIME | STATX_MTIME, &status))
        return "gone";
    char stored[64];
    // A missing user.DOSATTRIB gives a negative length, which is written as "-". The stored bytes
    // are appended raw otherwise.
    const ssize_t length = ::getxattr(path.constData(), "user.DOSATTRIB", stored, sizeof stored);
    // The status change time includes nanoseconds, so a change of mode or attributes within the
    // same second still changes the string.
    return QByteArray::number(status.stx_mode, 8) + ' ' +
           QByteArray::number(qint64(status.stx_ctime.tv_sec)) + '.' +
           QByteArray::number(status.stx_ctime.tv_nsec) + ' ' +
           QByteArray::number(qint64(status.stx_mtime.tv_sec)) + ' ' +
           (length < 0 ? QByteArray("-") : QByteArray(stored, length));
}

// Sets or clears the immutable flag of a folder, which even root cannot delete from; false
// where the file system has no such flag.
bool setImmutable(const QByteArray &folder, bool on)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    // The flags are set only if the folder opened and its flags were read. The descriptor is
    // closed on every path that opened it.
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return done;
}

// Blocks of one byte make freeBlocks equal the byte count: freeBytes(40) reports 40 free blocks of
// 1 byte.
DiskSpace freeBytes(qint64 bytes)
{
    DiskSpace space;
    space.bytesPerBlock = 1;
    space.freeBlocks = quint64(bytes);
    // 1 << 20 gives 1048576 total blocks.
    space.totalBlocks = 1 << 20;
    return space;
}

} // namespace

// Each test builds files in a source and a destination folder, opens the source, and selects rows.
// It queues picker folders and dialog answers on the fixture, then runs a command by its name.
// Afterwards it checks the disk, the listing, the status panels and the messages shown.
class TestFileopsFileCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noSelectionRefuses_data();
    void noSelectionRefuses();
    void cancelAtConfirmation_data();
    void cancelAtConfirmation();
    void cancelInPickerTouchesNothing();
    void copyReplacesAndCarriesAttributes();
    void ontoCurrentFolderTakesErrorPath_data();
    void ontoCurrentFolderTakesErrorPath();
    void moveStopsAtTakenName();
    void freeSpaceWalk_data();
    void freeSpaceWalk();
    void diskSwap_data();
    void diskSwap();
    void copyFillsRealSmallDisk();
    void replacingCopyNeedsItsWholeLength();
    void copyOntoDiskWithoutStoredAttributes();
    void transferKeepsStoredValueWhole_data();
    void transferKeepsStoredValueWhole();
    void deleteSelectedFiles();
    void deleteStopsAtVanishedFile();
    void linksMoveAndGoAlone();
    void failedDeleteChangesNothing_data();
    void failedDeleteChangesNothing();
    void deleteLeavesTheOtherNameAlone();
    void deleteNeedsNoAttributeWrite_data();
    void deleteNeedsNoAttributeWrite();

private:
    MainWindowControls &ui() { return m_fixture->window->ui(); }
    WindowState &state() { return m_fixture->window->state(); }
    void select(const QStringList &names);
    void run(const QString &procedure) { m_fixture->window->commands().run(procedure); }
    QStringList messageTexts() const;

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Both folders are made fresh in init and removed in cleanup after the fixture, so no test
    // sees another's files.
    std::unique_ptr<TempFolder> m_source;
    std::unique_ptr<TempFolder> m_destination;
};

void TestFileopsFileCommands::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_source = std::make_unique<TempFolder>();
    m_destination = std::make_unique<TempFolder>();
}

void TestFileopsFileCommands::cleanup()
{
    m_fixture.reset();
    m_source.reset();
    m_destination.reset();
}

void TestFileopsFileCommands::select(const QStringList &names)
{
    // Adds each named row to the selection. A name that is not listed gives indexOf -1.
    for (const QString &name : names)
        ui().fileList->selectRow(m_fixture->listedNames().indexOf(name), true);
}

QStringList TestFileopsFileCommands::messageTexts() const
{
    QStringList texts;
    for (const ScriptedDialogs::Message &message : m_fixture->dialogs.messages)
        texts.append(message.text);
    return texts;
}

void TestFileopsFileCommands::noSelectionRefuses_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("copySelected") << "copySelected";
    QTest::newRow("moveSelected") << "moveSelected";
    QTest::newRow("deleteSelected") << "deleteSelected";
}

// With nothing selected, every command stops at the warning. No folder picker opens, the new-name
// text is left alone, and the file is not touched.
void TestFileopsFileCommands::noSelectionRefuses()
{
    QFETCH(QString, procedure);
    QVERIFY(m_source->makeFile("a.txt", 5));
    m_fixture->open(m_source->path());
    ui().newNameText->setText(QStringLiteral("reste"));
    run(procedure);
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const ScriptedDialogs::Message message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text, NoSelection);
    QCOMPARE(message.title, QStringLiteral("Attention"));
    QCOMPARE(message.icon, MessageIcon::Stop);
    QVERIFY(m_fixture->dialogs.pickerTitles.isEmpty());
    QCOMPARE(ui().newNameText->text(), QStringLiteral("reste"));
    QVERIFY(exists(m_source->filePath("a.txt")));
}

void TestFileopsFileCommands::cancelAtConfirmation_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("copySelected") << "copySelected"
                                  << "Copier le(s) fichier(s) ?"
                                  << "Confirmation de copie de fichier";
    QTest::newRow("moveSelected") << "moveSelected"
                                  << "Déplacer le(s) fichier(s) ?"
                                  << "Confirmation de déplacement de fichier";
    QTest::newRow("deleteSelected") << "deleteSelected"
                                    << "Supprimer le(s) fichier(s) ?"
                                    << "Confirmation de suppression de fichier";
}

void TestFileopsFileCommands::cancelAtConfirmation()
{
    QFETCH(QString, procedure);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QVERIFY(m_source->makeFile("a.txt", 5));
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt")});
    // b.txt is made after the listing was read. "2 fichier(s)" in panel 1 then shows the folder
    // was read again after the cancel.
    QVERIFY(m_source->makeFile("b.txt", 7)); // appears with the closing refresh
    m_fixture->dialogs.queueAnswer(Answer::Cancel);
    run(procedure);
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QCOMPARE(m_fixture->dialogs.messages.first().text, text);
    QCOMPARE(m_fixture->dialogs.messages.first().title, title);
    QCOMPARE(m_fixture->dialogs.messages.first().buttons, MessageButtons::OkCancel);
    QCOMPARE(m_fixture->dialogs.messages.first().icon, MessageIcon::None);
    // The confirmation comes before the folder picker: a cancel there means no picker opens.
    QVERIFY(m_fixture->dialogs.pickerTitles.isEmpty());
    QVERIFY(exists(m_source->filePath("a.txt")));
    // Cancelling still clears the selection and empties panel 3.
    QVERIFY(!state().anySelected);
    QVERIFY(m_fixture->panel(3).isEmpty());
    QCOMPARE(m_fixture->panel(1), QStringLiteral("2 fichier(s)"));
}

void TestFileopsFileCommands::cancelInPickerTouchesNothing()
{
    QVERIFY(m_source->makeFile("a.txt", 5));
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt")});
    // nullopt stands for closing the picker without choosing a folder. No answer is queued, so the
    // confirmation lets the command go on to the picker.
    m_fixture->dialogs.queueFolder(std::nullopt);
    run(QStringLiteral("moveSelected"));
    QCOMPARE(m_fixture->dialogs.pickerTitles,
             QStringList{QStringLiteral("Selectionnez un répertoire")});
    // The single message is the confirmation; a cancelled picker adds none.
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QVERIFY(exists(m_source->filePath("a.txt")));
    QVERIFY(!state().anySelected);
    QVERIFY(m_fixture->panel(3).isEmpty());
}

// Copies two of three files, one of them over an existing b.txt. It checks contents, the attribute
// words each copy reads back with, and the destination, mount and free space the window records.
void TestFileopsFileCommands::copyReplacesAndCarriesAttributes()
{
    QVERIFY(m_source->makeFileWithContent("a.txt", "lecture seule"));
    ::chmod(m_source->filePath("a.txt").constData(), 0444);
    QVERIFY(m_source->makeFileWithContent("b.txt", "nouveau"));
    // The stored word 0x20 is expected to arrive unchanged on the copy.
    QVERIFY(m_source->setStoredAttributes("b.txt", 0x20));
    QVERIFY(m_source->makeFileWithContent("c.txt", "pas choisi"));
    QVERIFY(m_destination->makeFileWithContent("b.txt", "ancien contenu"));
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    m_fixture->dialogs.queueFolder(m_destination->path());
    run(QStringLiteral("copySelected"));
    QCOMPARE(messageTexts(), QStringList{QStringLiteral("Copier le(s) fichier(s) ?")});
    QCOMPARE(readFile(m_destination->filePath("a.txt")), QByteArray("lecture seule"));
    QCOMPARE(readFile(m_destination->filePath("b.txt")), QByteArray("nouveau"));
    QVERIFY(!exists(m_destination->filePath("c.txt")));
    FileDetails details;
    // fileDetails gives a false value when it succeeds, hence the negation.
    QVERIFY(!m_fixture->fileSystem.fileDetails(m_destination->filePath("a.txt"), &details));
    // The source's 0444 mode reads back as attribute word 1 on the copy.
    QCOMPARE(details.attributes, quint32(1));
    QVERIFY(!m_fixture->fileSystem.fileDetails(m_destination->filePath("b.txt"), &details));
    QCOMPARE(details.attributes, quint32(0x20));
    QCOMPARE(m_fixture->window->state().destination, m_destination->path());
    QCOMPARE(m_fixture->window->state().destinationMount,
             m_fixture->fileSystem.mountPointOf(m_destination->path()));
    QCOMPARE(state().destination, m_destination->path());
    // The free-space figure for the destination is read during the copy.
    QVERIFY(m_fixture->window->state().freeBytes > 0);
    QCOMPARE(m_fixture->window->state().visitIndex, qint64(3));
    QVERIFY(!state().anySelected);
}

void TestFileopsFileCommands::ontoCurrentFolderTakesErrorPath_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("error");
    // The destination is the source folder itself. A copy would replace the file with itself and
    // is refused; a move finds the name taken.
    QTest::newRow("cop: a file cannot replace itself") << "copySelected"
                                                       << "Permission refusée";
    QTest::newRow("depl: the name is taken") << "moveSelected"
                                             << "Ce fichier existe déjà";
}

void TestFileopsFileCommands::ontoCurrentFolderTakesErrorPath()
{
    QFETCH(QString, procedure);
    QFETCH(QString, error);
    QVERIFY(m_source->makeFileWithContent("a.txt", "garde"));
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt")});
    m_fixture->dialogs.queueFolder(m_source->path());
    run(procedure);
    // Two messages: the confirmation, then the error.
    QCOMPARE(m_fixture->dialogs.messages.size(), 2);
    const ScriptedDialogs::Message shown = m_fixture->dialogs.messages.last();
    QCOMPARE(shown.text, error);
    QCOMPARE(shown.title, QStringLiteral("Kalmero"));
    QCOMPARE(shown.icon, MessageIcon::Exclamation);
    // Either way the file keeps its content and stays the only one listed.
    QCOMPARE(readFile(m_source->filePath("a.txt")), QByteArray("garde"));
    QCOMPARE(m_fixture->listedNames(), QStringList{QStringLiteral("a.txt")});
}

void TestFileopsFileCommands::moveStopsAtTakenName()
{
    // Each file holds "source " plus its own name, so the test can tell which copy ended up where.
    for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        QVERIFY(m_source->makeFileWithContent(name, QByteArray("source ") + name));
    QVERIFY(m_destination->makeFileWithContent("b.txt", "déjà là"));
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
    m_fixture->dialogs.queueFolder(m_destination->path());
    run(QStringLiteral("moveSelected"));
    // The move goes in selection order: a.txt moves, b.txt meets the existing name and the command
    // stops. c.txt is never tried.
    QCOMPARE(messageTexts().last(), QStringLiteral("Ce fichier existe déjà"));
    QVERIFY(!exists(m_source->filePath("a.txt")));
    QCOMPARE(readFile(m_destination->filePath("a.txt")), QByteArray("source a.txt"));
    QCOMPARE(readFile(m_destination->filePath("b.txt")), QByteArray("déjà là"));
    QCOMPARE(readFile(m_source->filePath("b.txt")), QByteArray("source b.txt"));
    QVERIFY(!exists(m_destination->filePath("c.txt")));
    // After the stop the listing is read again: a.txt has gone, and the unselected d.txt is still
    // there.
    QCOMPARE(
        m_fixture->listedNames(),
        (QStringList{QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("d.txt")}));
    QCOMPARE(m_fixture->panel(1), QStringLiteral("3 fichier(s)"));
}

void TestFileopsFileCommands::freeSpaceWalk_data()
{
    QTest::addColumn<qint64>("freeSpace");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QByteArray>("listedName"); // a file already in the destination
    QTest::addColumn<qint64>("listedLength");
    QTest::addColumn<quint32>("listedAttributes");
    QTest::addColumn<bool>("transferred");
    // The copy goes through when the free space is at least the file's length: 100 free for 100
    // bytes passes, and 0 free for an empty file passes.
    QTest::newRow("length equal to the free space")
        << qint64(100) << qint64(100) << QByteArray() << qint64(0) << 0u << true;
    QTest::newRow("empty file on a full disk")
        << qint64(0) << qint64(0) << QByteArray() << qint64(0) << 0u << true;
    QTest::newRow("too large, nothing listed")
        << qint64(99) << qint64(100) << QByteArray() << qint64(0) << 0u << false;
    // A file being replaced frees no room in advance. 40 free plus the 60 of the old f.bin does
    // not let 100 bytes through, and neither does 41.
    QTest::newRow("needed room equal to the free space")
        << qint64(40) << qint64(100) << QByteArray("f.bin") << qint64(60) << 0u << false;
    // The file replaced frees its room only once the copy is complete.
    QTest::newRow("room enough once the replaced file is gone")
        << qint64(41) << qint64(100) << QByteArray("f.bin") << qint64(60) << 0u << false;
    QTest::newRow("replacing, whole length free")
        << qint64(100) << qint64(100) << QByteArray("f.bin") << qint64(60) << 0u << true;
    // Replacing a larger or equal file on a full disk is refused too, whether its stored word is 4
    // or 0.
    QTest::newRow("over a larger file, disk full")
        << qint64(0) << qint64(100) << QByteArray("f.bin") << qint64(150) << 0u << false;
    QTest::newRow("over a file of the same length, disk full")
        << qint64(0) << qint64(100) << QByteArray("f.bin") << qint64(100) << 0u << false;
    QTest::newRow("the larger file is a system file")
        << qint64(0) << qint64(100) << QByteArray("f.bin") << qint64(150) << 4u << false;
    // F.bin differs from f.bin in case and is a separate file. 0 free space refuses the copy.
    QTest::newRow("name differs in case")
        << qint64(0) << qint64(100) << QByteArray("F.bin") << qint64(150) << 0u << false;
}

void TestFileopsFileCommands::freeSpaceWalk()
{
    QFETCH(qint64, freeSpace);
    QFETCH(qint64, length);
    QFETCH(QByteArray, listedName);
    QFETCH(qint64, listedLength);
    QFETCH(quint32, listedAttributes);
    QFETCH(bool, transferred);
    QVERIFY(m_source->makeFile("f.bin", length));
    if (!listedName.isEmpty()) {
        QVERIFY(m_destination->makeFileWithContent(listedName, QByteArray(listedLength, 'o')));
        // A stored word is written only when the row gives one other than 0.
        if (listedAttributes)
            QVERIFY(m_destination->setStoredAttributes(listedName, listedAttributes));
    }
    // Each free-space query takes the next scripted figure in order; one figure is enough here.
    m_fixture->fileSystem.scriptedFreeSpace = {freeBytes(freeSpace)};
    m_fixture->open(m_source->path());
    select({QStringLiteral("f.bin")});
    m_fixture->dialogs.queueFolder(m_destination->path());
    // Answers are used in order: Ok to the copy confirmation, Cancel to the disk-full question if
    // it comes.
    m_fixture->dialogs.queueAnswer(Answer::Ok);
    m_fixture->dialogs.queueAnswer(Answer::Cancel); // to the disk-full question
    run(QStringLiteral("copySelected"));
    QCOMPARE(messageTexts().contains(DiskFull), !transferred);
    // makeFile fills the file with 'x', so the whole content arriving proves the copy completed.
    QCOMPARE(readFile(m_destination->filePath("f.bin")) == QByteArray(length, 'x'), transferred);
    // The window keeps the last figure it read.
    QCOMPARE(m_fixture->window->state().freeBytes, quint64(freeSpace));
}

void TestFileopsFileCommands::diskSwap_data()
{
    // Each query takes the next figure, and -1 scripts a failed query.
    QTest::addColumn<QList<qint64>>("freeSpaces"); // -1: a query that fails
    QTest::addColumn<bool>("okToSwap");
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<int>("queries");
    // One query is made before each 100-byte file. 1000, 1000 let 1.bin and 2.bin through, and 50
    // stops 3.bin at the disk-full question. An Ok queries again, gets 1000 and copies 3.bin: four
    // queries in all.
    QTest::newRow("full after two, disk changed") << QList<qint64>{1000, 1000, 50, 1000} << true
                                                  << QStringList{"1.bin", "2.bin", "3.bin"} << 4;
    // Cancelling the disk-full question ends the command after the third query, and 3.bin is not
    // copied.
    QTest::newRow("full after two, cancelled")
        << QList<qint64>{1000, 1000, 50} << false << QStringList{"1.bin", "2.bin"} << 3;
    // When a query fails, the command goes on with the figure it already had, and all three files
    // arrive.
    QTest::newRow("failed query keeps the last figures")
        << QList<qint64>{1000, -1} << true << QStringList{"1.bin", "2.bin", "3.bin"} << 3;
}

void TestFileopsFileCommands::diskSwap()
{
    QFETCH(QList<qint64>, freeSpaces);
    QFETCH(bool, okToSwap);
    QFETCH(QStringList, copied);
    QFETCH(int, queries);
    for (const char *name : {"1.bin", "2.bin", "3.bin"})
        QVERIFY(m_source->makeFile(name, 100));
    for (const qint64 bytes : freeSpaces)
        m_fixture->fileSystem.scriptedFreeSpace.append(bytes < 0 ? std::optional<DiskSpace>()
                                                                 : freeBytes(bytes));
    m_fixture->open(m_source->path());
    m_fixture->window->fileSelection().selectAll();
    m_fixture->dialogs.queueFolder(m_destination->path());
    m_fixture->dialogs.queueAnswer(Answer::Ok);
    // The first answer confirms the copy. The second answers the disk-full question, if one is
    // asked.
    m_fixture->dialogs.queueAnswer(okToSwap ? Answer::Ok : Answer::Cancel);
    run(QStringLiteral("copySelected"));
    QStringList present;
    for (const char *name : {"1.bin", "2.bin", "3.bin"})
        if (exists(m_destination->filePath(name)))
            present.append(QString::fromLatin1(name));
    QCOMPARE(present, copied);
    QCOMPARE(m_fixture->fileSystem.freeSpacePaths.size(), queries);
    // Only the rows that script 50 should ask for another disk, and they ask once.
    QCOMPARE(messageTexts().count(DiskFull), freeSpaces.contains(50) ? 1 : 0);
    for (const ScriptedDialogs::Message &message : m_fixture->dialogs.messages)
        if (message.text == DiskFull)
            QVERIFY(message.title == QStringLiteral("Kalmero") &&
                    message.icon == MessageIcon::Exclamation &&
                    message.buttons == MessageButtons::OkCancel);
    QVERIFY(m_fixture->panel(3).isEmpty());
}

void TestFileopsFileCommands::copyFillsRealSmallDisk()
{
    // Mounting a small file system may not be allowed where the tests run; the test is then
    // skipped with the reason.
    LoopDisk disk(1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + disk.whyNot()));
    // Three files of 400 * 1024 bytes: the first two are expected to fit and the third to bring up
    // the disk-full question.
    for (const char *name : {"1.bin", "2.bin", "3.bin"})
        QVERIFY(m_source->makeFile(name, 400 * 1024));
    m_fixture->open(m_source->path());
    m_fixture->window->fileSelection().selectAll();
    m_fixture->dialogs.queueFolder(disk.mountPoint());
    m_fixture->dialogs.queueAnswer(Answer::Ok);
    m_fixture->dialogs.queueAnswer(Answer::Cancel);
    run(QStringLiteral("copySelected"));
    QVERIFY(messageTexts().contains(DiskFull));
    // The mount recorded is the loop disk's own mount point, not the folder above it.
    QCOMPARE(m_fixture->window->state().destinationMount, disk.mountPoint());
    for (const char *name : {"1.bin", "2.bin"})
        QCOMPARE(readFile(disk.mountPoint() + '/' + name), QByteArray(400 * 1024, 'x'));
    QVERIFY(!exists(disk.mountPoint() + "/3.bin"));
}

// The copy is written beside the file it replaces, which frees its room only once the copy is
// whole: a copy larger than the free space asks for another disk, whatever it replaces.
void TestFileopsFileCommands::replacingCopyNeedsItsWholeLength()
{
    LoopDisk disk(1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system: ") + disk.whyNot()));
    // The existing file is 500 * 1024 bytes and the copy 600 * 1024. The check expects the disk to
    // refuse the whole new length even though the old file's room would be freed.
    const QByteArray old(500 * 1024, 'o');
    QFile target(QFile::decodeName(disk.mountPoint() + "/f.bin"));
    QVERIFY(target.open(QIODevice::WriteOnly) && target.write(old) == old.size());
    target.close();
    QVERIFY(m_source->makeFile("f.bin", 600 * 1024));
    m_fixture->open(m_source->path());
    select({QStringLiteral("f.bin")});
    m_fixture->dialogs.queueFolder(disk.mountPoint());
    m_fixture->dialogs.queueAnswer(Answer::Ok);
    m_fixture->dialogs.queueAnswer(Answer::Cancel); // to the disk-full question
    run(QStringLiteral("copySelected"));
    QCOMPARE(messageTexts(), (QStringList{QStringLiteral("Copier le(s) fichier(s) ?"), DiskFull}));
    // After Cancel the old file is intact.
    QCOMPARE(readFile(disk.mountPoint() + "/f.bin"), old);
    // Hidden files are listed too, so a partial copy left under a dot name would also fail this
    // check.
    QCOMPARE(QDir(QFile::decodeName(disk.mountPoint())).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("f.bin")});
}

// A ramfs keeps neither user attributes nor any size figures, as some removable and FUSE
// disks do: the copy still goes through, with the read-only state it can keep.
void TestFileopsFileCommands::copyOntoDiskWithoutStoredAttributes()
{
    QVERIFY(m_destination->makeFolder("ram"));
    const QByteArray mountPoint = m_destination->filePath("ram");
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("ramfs"),
                                          QStringLiteral("none"), QFile::decodeName(mountPoint)});
    // Mounting needs privilege. Without it the test is skipped rather than failed.
    if (!mount.waitForFinished() || mount.exitCode() != 0)
        QSKIP("mounting a ramfs is not allowed here");
    // The guard unmounts the ramfs even when a later check fails, before the temporary folder is
    // removed.
    const auto unmount = qScopeGuard(
        [&] { QProcess::execute(QStringLiteral("umount"), {QFile::decodeName(mountPoint)}); });
    QVERIFY(m_source->makeFileWithContent("a.txt", "archive, lecture seule"));
    QVERIFY(m_source->setStoredAttributes("a.txt", 0x20));
    ::chmod(m_source->filePath("a.txt").constData(), 0444);
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt")});
    m_fixture->dialogs.queueFolder(mountPoint);
    run(QStringLiteral("copySelected"));
    QCOMPARE(messageTexts(), QStringList{QStringLiteral("Copier le(s) fichier(s) ?")});
    const QByteArray target = mountPoint + "/a.txt";
    QCOMPARE(readFile(target), QByteArray("archive, lecture seule"));
    struct stat st = {};
    QCOMPARE(::stat(target.constData(), &st), 0);
    // No write bit is left on the copy: the read-only state kept on a disk that has no user
    // attributes.
    QCOMPARE(st.st_mode & 0222, mode_t(0));
}

void TestFileopsFileCommands::transferKeepsStoredValueWhole_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QByteArray>("value");
    const QByteArray samba = record(V4); // not hidden: the file stays listed
    // The length is given so the array holds exactly these 16 bytes.
    const QByteArray unknown("forme inconnue\x01\x02", 16);
    for (const char *procedure : {"copySelected", "moveSelected"}) {
        QTest::addRow("%s, Samba record", procedure) << QString::fromLatin1(procedure) << samba;
        QTest::addRow("%s, unknown value", procedure) << QString::fromLatin1(procedure) << unknown;
    }
}

// The copy carries the stored value as it is: writing attributes onto it afterwards rewrote a
// Samba record and stopped the command on a value of another program's form.
void TestFileopsFileCommands::transferKeepsStoredValueWhole()
{
    QFETCH(QString, procedure);
    QFETCH(QByteArray, value);
    QVERIFY(m_source->makeFileWithContent("a.txt", "contenu"));
    const QByteArray source = m_source->filePath("a.txt");
    QCOMPARE(::setxattr(source.constData(), "user.DOSATTRIB", value.constData(),
                        size_t(value.size()), 0),
             0);
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt")});
    m_fixture->dialogs.queueFolder(m_destination->path());
    run(procedure);
    // Only the confirmation is shown: neither value stops the command.
    QCOMPARE(m_fixture->dialogs.messages.size(), 1); // the confirmation alone
    const QByteArray target = m_destination->filePath("a.txt");
    QCOMPARE(readFile(target), QByteArray("contenu"));
    char stored[256];
    const ssize_t length = ::getxattr(target.constData(), "user.DOSATTRIB", stored, sizeof stored);
    // qMax turns a missing attribute (length -1) into an empty array, which fails the comparison
    // instead of reading a negative length.
    QCOMPARE(QByteArray(stored, int(qMax<ssize_t>(length, 0))), value);
}

// Deletes a read-only file and one with stored word 0x24 after a single question. It then deletes
// hidden and system files once they are shown.
void TestFileopsFileCommands::deleteSelectedFiles()
{
    QVERIFY(m_source->makeFile("a.txt", 5));
    QVERIFY(m_source->makeFile("b.txt", 6));
    QVERIFY(m_source->makeFile("c.txt", 7));
    ::chmod(m_source->filePath("a.txt").constData(), 0444);
    QVERIFY(m_source->setStoredAttributes("b.txt", 0x24));
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    run(QStringLiteral("deleteSelected"));
    // A read-only file brings no extra question; the one confirmation covers both files.
    QCOMPARE(messageTexts(), QStringList{QStringLiteral("Supprimer le(s) fichier(s) ?")});
    QCOMPARE(m_fixture->listedNames(), QStringList{QStringLiteral("c.txt")});
    QCOMPARE(m_fixture->panel(1), QStringLiteral("1 fichier(s)"));
    // Only c.txt remains, so the size panel shows its 7 bytes.
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 7 Octet(s)"));
    QVERIFY(!state().anySelected);

    // Hidden and system files, once shown, go like the others.
    QVERIFY(m_source->makeFile(".cache", 3));
    QVERIFY(m_source->makeFile("s.sys", 4));
    QVERIFY(m_source->setStoredAttributes("s.sys", 0x04));
    // .cache only appears in the listing once hidden files are shown.
    run(QStringLiteral("toggleHiddenFiles"));
    select({QStringLiteral(".cache"), QStringLiteral("b.txt"), QStringLiteral("s.sys")});
    run(QStringLiteral("deleteSelected"));
    // The second deletion adds just one more question.
    QCOMPARE(m_fixture->dialogs.messages.size(), 2);
    QCOMPARE(m_fixture->listedNames(), QStringList{QStringLiteral("c.txt")});
}

void TestFileopsFileCommands::deleteStopsAtVanishedFile()
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(m_source->makeFile(name, 5));
    ::chmod(m_source->filePath("c.txt").constData(), 0444);
    m_fixture->open(m_source->path());
    m_fixture->window->fileSelection().selectAll();
    // b.txt is removed behind the window's back, after it was listed and selected.
    QCOMPARE(::unlink(m_source->filePath("b.txt").constData()), 0);
    run(QStringLiteral("deleteSelected"));
    // The deletion goes in order: a.txt goes, the missing b.txt stops the command with this error,
    // and c.txt is left.
    const ScriptedDialogs::Message error = m_fixture->dialogs.messages.last();
    QCOMPARE(error.text, QStringLiteral("Fichier introuvable"));
    QCOMPARE(error.title, QStringLiteral("Kalmero"));
    QCOMPARE(error.icon, MessageIcon::Exclamation);
    QVERIFY(!exists(m_source->filePath("a.txt")));
    QCOMPARE(m_fixture->listedNames(), QStringList{QStringLiteral("c.txt")});
    FileDetails details;
    QVERIFY(!m_fixture->fileSystem.fileDetails(m_source->filePath("c.txt"), &details));
    // c.txt's read-only state is still read as word 1, so nothing was written to it before the
    // stop.
    QCOMPARE(details.attributes, quint32(1)); // untouched
}

void TestFileopsFileCommands::linksMoveAndGoAlone()
{
    QVERIFY(m_source->makeFileWithContent("cible.txt", "lié"));
    ::chmod(m_source->filePath("cible.txt").constData(), 0444);
    // Both links use the target's full path, so a link moved to another folder still resolves.
    QCOMPARE(::symlink(m_source->filePath("cible.txt").constData(),
                       m_source->filePath("lien1").constData()),
             0);
    QCOMPARE(::symlink(m_source->filePath("cible.txt").constData(),
                       m_source->filePath("lien2").constData()),
             0);
    m_fixture->open(m_source->path());
    select({QStringLiteral("lien1")});
    m_fixture->dialogs.queueFolder(m_destination->path());
    run(QStringLiteral("moveSelected"));
    QCOMPARE(messageTexts(), QStringList{QStringLiteral("Déplacer le(s) fichier(s) ?")});
    // Moving lien1 moves the link itself, and it still reads the target's content.
    QCOMPARE(readFile(m_destination->filePath("lien1")), QByteArray("lié"));
    select({QStringLiteral("lien2")});
    run(QStringLiteral("deleteSelected"));
    QCOMPARE(messageTexts().size(), 2);
    // Deleting lien2 removes the link only. The target keeps its 0444 mode, so neither command
    // changed it through the link.
    QVERIFY(!exists(m_source->filePath("lien2")));
    struct stat st;
    QCOMPARE(::stat(m_source->filePath("cible.txt").constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0444));
}

void TestFileopsFileCommands::failedDeleteChangesNothing_data()
{
    QTest::addColumn<bool>("unprivileged");
    QTest::newRow("immutable folder") << false;
    QTest::newRow("folder the user cannot write") << true;
}

void TestFileopsFileCommands::failedDeleteChangesNothing()
{
    QFETCH(bool, unprivileged);
    QVERIFY(m_source->makeFile("a.txt", 5));
    const QByteArray path = m_source->filePath("a.txt");
    QCOMPARE(::chmod(path.constData(), 0444), 0);
    // The unprivileged row gives the file to NobodyId in a 0755 folder, which that user cannot
    // write. The other row makes the folder immutable, and the test is skipped if the flag cannot
    // be set.
    if (unprivileged) {
        QCOMPARE(::chmod(m_source->path().constData(), 0755), 0);
        QCOMPARE(::chown(path.constData(), NobodyId, NobodyId), 0);
    } else if (!setImmutable(m_source->path(), true)) {
        QSKIP("the temporary folder's file system has no immutable flag");
    }
    // The guard clears the flag even when a check fails, so the folder can be removed in cleanup.
    const auto mutableAgain = qScopeGuard([this] { setImmutable(m_source->path(), false); });
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt")});
    // The snapshot taken before must match the one after: a refused deletion must not change the
    // mode, change time or stored word first.
    const QByteArray before = snapshot(path);
    const auto deleteShowsRefusal = [this] {
        run(QStringLiteral("deleteSelected"));
        // Returns 0 when the last message is the refusal, as runAsNobody expects an int.
        return messageTexts().last() == QStringLiteral("Permission refusée") ? 0 : 1;
    };
    // In the unprivileged row the command runs under runAsNobody.
    QCOMPARE(unprivileged ? runAsNobody(deleteShowsRefusal) : deleteShowsRefusal(), 0);
    QCOMPARE(snapshot(path), before);
}

// a.txt gets a second name in the destination through a hard link. Deleting a.txt must remove only
// that name.
void TestFileopsFileCommands::deleteLeavesTheOtherNameAlone()
{
    QVERIFY(m_source->makeFile("a.txt", 5));
    QCOMPARE(::chmod(m_source->filePath("a.txt").constData(), 0444), 0);
    const QByteArray other = m_destination->filePath("autre nom.txt");
    QCOMPARE(::link(m_source->filePath("a.txt").constData(), other.constData()), 0);
    m_fixture->open(m_source->path());
    select({QStringLiteral("a.txt")});
    run(QStringLiteral("deleteSelected"));
    QCOMPARE(messageTexts(), QStringList{QStringLiteral("Supprimer le(s) fichier(s) ?")});
    QVERIFY(!exists(m_source->filePath("a.txt")));
    FileDetails details;
    QVERIFY(!m_fixture->fileSystem.fileDetails(other, &details));
    // The other name still reads as read-only (word 1), and no user.DOSATTRIB was written onto the
    // shared file.
    QCOMPARE(details.attributes, quint32(1));
    QCOMPARE(::getxattr(other.constData(), "user.DOSATTRIB", nullptr, 0), ssize_t(-1));
}

void TestFileopsFileCommands::deleteNeedsNoAttributeWrite_data()
{
    QTest::addColumn<bool>("pipe");
    QTest::newRow("named pipe") << true;
    QTest::newRow("another user's file in the user's own folder") << false;
}

// Linux refuses user attributes on a pipe, and on a file the user may not write, but either
// can be deleted.
void TestFileopsFileCommands::deleteNeedsNoAttributeWrite()
{
    QFETCH(bool, pipe);
    QByteArray folder = m_source->path();
    if (pipe) {
        QCOMPARE(::mkfifo(m_source->filePath("entrée").constData(), 0644), 0);
    } else {
        // The source folder is opened to others so NobodyId can reach "mien" inside it.
        QCOMPARE(::chmod(folder.constData(), 0755), 0);
        QVERIFY(m_source->makeFolder("mien"));
        folder = m_source->filePath("mien");
        QCOMPARE(::chown(folder.constData(), NobodyId, NobodyId), 0);
        QVERIFY(m_source->makeFile("mien/entrée", 5));
    }
    m_fixture->open(folder);
    select({QStringLiteral("entrée")});
    const auto deleteShown = [this] {
        run(QStringLiteral("deleteSelected"));
        return int(m_fixture->dialogs.messages.size());
    };
    // Exactly one message, the confirmation: no attribute error shows up before or after the
    // deletion.
    QCOMPARE(pipe ? deleteShown() : runAsNobody(deleteShown), 1); // the question alone
    QVERIFY(!exists(folder + "/entrée"));
}

QTEST_MAIN(TestFileopsFileCommands)
#include "test_fileops_filecommands.moc"
