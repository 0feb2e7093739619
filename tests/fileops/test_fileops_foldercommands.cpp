// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mainwindowfixture.h"
#include "support/support_testmount.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/windowstate.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Uses lstat, so a symlink counts by its own entry: a dangling link still exists, and a link to a
// folder is not followed.
bool exists(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// A file that cannot be opened reads as the marker "<absent>", so a missing file differs from an
// empty one. The byte path goes through QFile::decodeName so accented names reach the same file.
QByteArray readFile(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// Two thousand files in a few subfolders, and a link to a folder outside.
bool makeTree(const TempFolder &temp, const QByteArray &root, const QByteArray &outside)
{
    // The three folders are made before any file, because each file is written into one of them.
    // Any failure returns false so the caller's QVERIFY stops the test.
    if (!temp.makeFolder(root) || !temp.makeFolder(root + "/un") ||
        !temp.makeFolder(root + "/un/deux"))
        return false;
    for (int i = 0; i < 2000; ++i) {
        // Files are dealt out by i mod 3: f0 in the root, f1 in un, f2 in un/deux, f3 back in the
        // root. That gives 667 files in the root, 667 in un and 666 in deux.
        const QByteArray folder = i % 3 == 0 ? root : i % 3 == 1 ? root + "/un" : root + "/un/deux";
        // Each file holds its own number, so a file copied to the wrong name or with the wrong
        // content shows up in sameTree.
        if (!temp.makeFileWithContent(folder + "/f" + QByteArray::number(i),
                                      "n° " + QByteArray::number(i)))
            return false;
    }
    // The link stores the given path as its target. sameTree compares that target through
    // readlink, and the delete tests check that whatever it points at survives.
    return ::symlink(outside.constData(), temp.filePath(root + "/lien").constData()) == 0;
}

bool sameTree(const QByteArray &a, const QByteArray &b)
{
    // Walks the same layout as makeTree. A file missing in b fails even if it is also missing in
    // a, since both would read "<absent>".
    for (int i = 0; i < 2000; ++i) {
        const QByteArray rel = i % 3 == 0 ? "" : i % 3 == 1 ? "/un" : "/un/deux";
        const QByteArray name = rel + "/f" + QByteArray::number(i);
        if (readFile(a + name) != readFile(b + name) || readFile(b + name) == "<absent>")
            return false;
    }
    // readlink writes no terminating NUL, so only the returned lengths n and m bound the compared
    // bytes.
    char one[4096], two[4096];
    const ssize_t n = ::readlink((a + "/lien").constData(), one, sizeof one);
    const ssize_t m = ::readlink((b + "/lien").constData(), two, sizeof two);
    // n > 0 needs the link to exist in a. The equal lengths and bytes then show b holds a link
    // with the same stored target, not a copy of what it points at.
    return n > 0 && n == m && QByteArray(one, int(n)) == QByteArray(two, int(m));
}

} // namespace

// A Qt Test fixture where each slot drives one folder command of the main window. Dialogs come
// from a scripted queue of answers and folders, so every message, picker title and progress title
// shown can be checked afterwards.
class TestFileopsFolderCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void copyFolderFileByFile();
    void copyIntoItselfShowsResultNumber();
    void cancelInProgressShowsCancelNumber();
    void cancelInPickerRefreshesNothing();
    void cancelAtConfirmationRefreshes_data();
    void cancelAtConfirmationRefreshes();
    void protectedFolderRefused_data();
    void protectedFolderRefused();
    void moveFolderGoesUp();
    void folderNamesEndingInSpaceKeepIt_data();
    void folderNamesEndingInSpaceKeepIt();
    void deleteFolderGoesUp_data();
    void deleteFolderGoesUp();
    void largeFileCancelledInProgressWindow();
    void mountPointRefused_data();
    void mountPointRefused();
    void deleteFailureStaysOnFolder();

private:
    // Reaches the widgets of the window that is current now. m_fixture can be replaced inside a
    // test, so this must not be cached.
    MainWindowControls &ui() { return m_fixture->window->ui(); }
    // Dispatches a command by its procedure name, the same string the data rows carry.
    void run(const QString &procedure) { m_fixture->window->commands().run(procedure); }
    // Texts of every scripted message, in the order they were shown.
    QStringList messageTexts() const;
    // Labels of the children of the current folder-tree item. This is empty when no item is
    // current, because the loop condition checks item first.
    QStringList dirChildren() const;

    // Rebuilt for each test in init. A test may also rebuild it after changing HOME.
    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<TempFolder> m_temp;
    // HOME as it was before the test, put back in cleanup.
    QByteArray m_home;
};

void TestFileopsFolderCommands::init()
{
    // Saved before any test rewrites HOME for the protected-folder cases.
    m_home = qgetenv("HOME");
    m_fixture = std::make_unique<MainWindowFixture>();
    m_temp = std::make_unique<TempFolder>();
}

void TestFileopsFolderCommands::cleanup()
{
    // HOME is restored first. The window is then destroyed before the temporary folder it may
    // still have open.
    qputenv("HOME", m_home);
    m_fixture.reset();
    m_temp.reset();
}

QStringList TestFileopsFolderCommands::messageTexts() const
{
    QStringList texts;
    for (const ScriptedDialogs::Message &message : m_fixture->dialogs.messages)
        texts.append(message.text);
    return texts;
}

QStringList TestFileopsFolderCommands::dirChildren() const
{
    QStringList names;
    const QTreeWidgetItem *item = m_fixture->window->ui().folderTree->currentItem();
    for (int i = 0; item && i < item->childCount(); ++i)
        names.append(item->child(i)->text(0));
    return names;
}

// The copy of a 2000-file tree with a link is checked file by file. The picked folder is given
// with a space on each side.
void TestFileopsFolderCommands::copyFolderFileByFile()
{
    QVERIFY(m_temp->makeFolder("dehors"));
    QVERIFY(makeTree(*m_temp, "arbre", m_temp->filePath("dehors")));
    QVERIFY(m_temp->makeFolder("dest"));
    m_fixture->open(m_temp->filePath("arbre"));
    // A name is typed so the test can check that a finished command empties the field.
    ui().newNameText->setText(QStringLiteral("vidé"));
    m_fixture->dialogs.queueFolder(" " + m_temp->filePath("dest") + " ");
    run(QStringLiteral("copyShownFolder"));
    // Only the confirmation appears; a successful copy adds no result message.
    QCOMPARE(messageTexts(), QStringList{QStringLiteral("Copier le répertoire ?")});
    QCOMPARE(m_fixture->dialogs.messages.first().title,
             QStringLiteral("Confirmation de copie de répertoire"));
    QCOMPARE(m_fixture->dialogs.progressTitles, QStringList{QStringLiteral("Copie en cours...")});
    // The copy lands under dest/arbre, so the surrounding spaces were not part of the path used.
    QVERIFY(sameTree(m_temp->filePath("arbre"), m_temp->filePath("dest/arbre")));
    // The remembered destination still keeps the spaces exactly as the picker returned them.
    QCOMPARE(m_fixture->window->state().destination, " " + m_temp->filePath("dest") + " ");
    // A copy leaves the tree on the source folder.
    QCOMPARE(ui().folderTree->folder(), m_temp->filePath("arbre"));
    QVERIFY(ui().newNameText->text().isEmpty());
}

// Copying a folder into its own subfolder gives three messages: the confirmation, an error titled
// as below, then an information box with the number.
void TestFileopsFolderCommands::copyIntoItselfShowsResultNumber()
{
    QVERIFY(m_temp->makeFolder("arbre"));
    QVERIFY(m_temp->makeFolder("arbre/sous"));
    m_fixture->open(m_temp->filePath("arbre"));
    m_fixture->dialogs.queueFolder(m_temp->filePath("arbre/sous"));
    run(QStringLiteral("copyShownFolder"));
    QCOMPARE(m_fixture->dialogs.messages.size(), 3);
    QCOMPARE(m_fixture->dialogs.messages.at(1).title,
             QStringLiteral("Erreur lors de la copie du fichier ou du dossier"));
    const ScriptedDialogs::Message number = m_fixture->dialogs.messages.last();
    QCOMPARE(number.text, QStringLiteral("ERREUR N° 118"));
    QCOMPARE(number.title, QStringLiteral("Kalmero"));
    QCOMPARE(number.icon, MessageIcon::Information);
    // Nothing is created inside the subfolder, and the tree still lists only that subfolder.
    QVERIFY(!exists(m_temp->filePath("arbre/sous/arbre")));
    QCOMPARE(dirChildren(), QStringList{QStringLiteral("sous")});
}

void TestFileopsFolderCommands::cancelInProgressShowsCancelNumber()
{
    // Here the link points at the temporary root itself.
    QVERIFY(makeTree(*m_temp, "arbre", m_temp->path()));
    QVERIFY(m_temp->makeFolder("dest"));
    m_fixture->open(m_temp->filePath("arbre"));
    m_fixture->dialogs.queueFolder(m_temp->filePath("dest"));
    // The cancel request is queued before the move. As noted below, the move gives it nothing to
    // stop, so it takes effect on the later copy.
    m_fixture->dialogs.cancelProgressAt(100);
    run(QStringLiteral("moveShownFolder"));
    // The move is one rename; nothing is left to cancel. A copy stops and takes back its files.
    QVERIFY(exists(m_temp->filePath("dest/arbre/un/deux")));
    m_fixture->open(m_temp->filePath("dest/arbre"));
    // Messages from the move are cleared so only the copy's messages are compared.
    m_fixture->dialogs.messages.clear();
    m_fixture->dialogs.queueFolder(m_temp->path());
    run(QStringLiteral("copyShownFolder"));
    QCOMPARE(messageTexts(), (QStringList{QStringLiteral("Copier le répertoire ?"),
                                          QStringLiteral("ERREUR N° 1223")}));
    // The cancelled copy removed what it had written: no arbre remains in the temporary root.
    QVERIFY(!exists(m_temp->filePath("arbre")));
}

void TestFileopsFolderCommands::cancelInPickerRefreshesNothing()
{
    QVERIFY(m_temp->makeFolder("arbre"));
    m_fixture->open(m_temp->filePath("arbre"));
    ui().newNameText->setText(QStringLiteral("reste"));
    // A picker answer with no folder stands for the dialog being dismissed.
    m_fixture->dialogs.queueFolder(std::nullopt);
    run(QStringLiteral("moveShownFolder"));
    // The picker was shown once. Because it was dismissed, the name field, the shown folder and
    // the folder itself are all left as they were.
    QCOMPARE(m_fixture->dialogs.pickerTitles,
             QStringList{QStringLiteral("Selectionnez un répertoire")});
    QCOMPARE(ui().newNameText->text(), QStringLiteral("reste"));
    QCOMPARE(ui().folderTree->folder(), m_temp->filePath("arbre"));
    QVERIFY(exists(m_temp->filePath("arbre")));
}

void TestFileopsFolderCommands::cancelAtConfirmationRefreshes_data()
{
    // Each row pairs a command with the exact confirmation text and title it must show.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("copyShownFolder") << "copyShownFolder"
                                     << "Copier le répertoire ?"
                                     << "Confirmation de copie de répertoire";
    QTest::newRow("moveShownFolder") << "moveShownFolder"
                                     << "Déplacer le répertoire ?"
                                     << "Confirmation de déplacement de repertoire";
    QTest::newRow("deleteShownFolder") << "deleteShownFolder"
                                       << "Supprimer le répertoire ?"
                                       << "Confirmation de suppression de fichier";
}

// Cancelling at the confirmation ends the command before the picker opens, yet the view is still
// refreshed.
void TestFileopsFolderCommands::cancelAtConfirmationRefreshes()
{
    QFETCH(QString, procedure);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QVERIFY(m_temp->makeFolder("arbre"));
    m_fixture->open(m_temp->filePath("arbre"));
    // Made after the folder was opened, so it appears in the tree only if the command refreshes
    // it.
    QVERIFY(m_temp->makeFolder("arbre/nouveau")); // shows up with the closing refresh
    QVERIFY(m_temp->makeFile("arbre/a.txt", 3));
    ui().newNameText->setText(QStringLiteral("vidé"));
    m_fixture->dialogs.queueAnswer(Answer::Cancel);
    run(procedure);
    QCOMPARE(messageTexts(), QStringList{text});
    QCOMPARE(m_fixture->dialogs.messages.first().title, title);
    QVERIFY(m_fixture->dialogs.pickerTitles.isEmpty());
    QVERIFY(ui().newNameText->text().isEmpty());
    QCOMPARE(dirChildren(), QStringList{QStringLiteral("nouveau")});
    // Panel 1 counts the one file, a.txt, created after opening, which again shows the refresh.
    QCOMPARE(m_fixture->panel(1), QStringLiteral("1 fichier(s)"));
    QCOMPARE(ui().folderTree->folder(), m_temp->filePath("arbre"));
}

void TestFileopsFolderCommands::protectedFolderRefused_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QByteArray>("folder");
    // Rows with an empty refusal are not protected and must reach the normal confirmation.
    QTest::addColumn<QString>("refusal"); // empty: not protected
    const QString move = QStringLiteral("Impossibilité de déplacer ce repertoire !");
    const QString remove = QStringLiteral("Impossibilité de supprimer ce repertoire !");
    // Moving or deleting home is refused, and so is deleting "/". Moving a folder below home and
    // copying home itself are allowed.
    QTest::newRow("move home") << "moveShownFolder" << QByteArray("maison") << move;
    QTest::newRow("delete home") << "deleteShownFolder" << QByteArray("maison") << remove;
    QTest::newRow("delete the root") << "deleteShownFolder" << QByteArray("/") << remove;
    QTest::newRow("move below home") << "moveShownFolder" << QByteArray("maison/docs") << QString();
    QTest::newRow("copy home") << "copyShownFolder" << QByteArray("maison") << QString();
}

void TestFileopsFolderCommands::protectedFolderRefused()
{
    QFETCH(QString, procedure);
    QFETCH(QByteArray, folder);
    QFETCH(QString, refusal);
    QVERIFY(m_temp->makeFolder("maison"));
    QVERIFY(m_temp->makeFolder("maison/docs"));
    // HOME is set to the temporary "maison", and the fixture is rebuilt after it so the new window
    // is created with this home.
    qputenv("HOME", m_temp->filePath("maison"));
    m_fixture = std::make_unique<MainWindowFixture>();
    // The root row is already absolute and is opened as it stands.
    m_fixture->open(folder.startsWith('/') ? folder : m_temp->filePath(folder));
    ui().newNameText->setText(QStringLiteral("reste"));
    // The Cancel answer stops the allowed rows at their confirmation, so nothing on disk is
    // touched.
    m_fixture->dialogs.queueAnswer(Answer::Cancel);
    run(procedure);
    if (refusal.isEmpty()) {
        // An allowed command shows its Ok/Cancel confirmation first.
        QCOMPARE(m_fixture->dialogs.messages.first().buttons, MessageButtons::OkCancel);
        return;
    }
    // A refused command shows only the stop message, and the typed name is kept.
    QCOMPARE(messageTexts(), QStringList{refusal});
    QCOMPARE(m_fixture->dialogs.messages.first().title, QStringLiteral("Attention"));
    QCOMPARE(m_fixture->dialogs.messages.first().icon, MessageIcon::Stop);
    QCOMPARE(ui().newNameText->text(), QStringLiteral("reste"));
}

// After a move the tree goes up to the parent. Moving onto a name that is already taken fails and
// the tree stays where it was.
void TestFileopsFolderCommands::moveFolderGoesUp()
{
    QVERIFY(m_temp->makeFolder("parent"));
    QVERIFY(m_temp->makeFile("parent/p.txt", 4));
    QVERIFY(makeTree(*m_temp, "parent/arbre", m_temp->path()));
    QVERIFY(m_temp->makeFolder("dest"));
    QVERIFY(m_temp->makeFolder("dest2"));
    QVERIFY(m_temp->makeFolder("dest2/arbre")); // a second move meets a taken name
    m_fixture->open(m_temp->filePath("parent/arbre"));
    m_fixture->dialogs.queueFolder(m_temp->filePath("dest"));
    run(QStringLiteral("moveShownFolder"));
    QCOMPARE(messageTexts(), QStringList{QStringLiteral("Déplacer le répertoire ?")});
    QVERIFY(!exists(m_temp->filePath("parent/arbre")));
    QVERIFY(exists(m_temp->filePath("dest/arbre/un/deux/f2")));
    // The moved folder was the parent's only subfolder, so the parent now has no children. Its
    // listing shows just p.txt, created with 4 bytes.
    QCOMPARE(ui().folderTree->folder(), m_temp->filePath("parent"));
    QVERIFY(dirChildren().isEmpty());
    QCOMPARE(m_fixture->listedNames(), QStringList{QStringLiteral("p.txt")});
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 4 Octet(s)"));

    m_fixture->open(m_temp->filePath("dest/arbre"));
    m_fixture->dialogs.messages.clear();
    m_fixture->dialogs.queueFolder(m_temp->filePath("dest2"));
    run(QStringLiteral("moveShownFolder"));
    // dest2 already holds an arbre folder, so the second move ends with this error number and
    // leaves the tree untouched.
    QCOMPARE(messageTexts().last(), QStringLiteral("ERREUR N° 80"));
    QVERIFY(exists(m_temp->filePath("dest/arbre/un/deux/f2")));
    QCOMPARE(ui().folderTree->folder(), m_temp->filePath("dest/arbre")); // a failed move stays
}

void TestFileopsFolderCommands::folderNamesEndingInSpaceKeepIt_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("copyShownFolder") << "copyShownFolder";
    QTest::newRow("moveShownFolder") << "moveShownFolder";
}

// A trailing space is part of a Linux name: the neighbour without it is not the one meant.
void TestFileopsFolderCommands::folderNamesEndingInSpaceKeepIt()
{
    // Each name exists both with and without a trailing space. Only the spaced source and the
    // spaced destination may be used.
    QFETCH(QString, procedure);
    QVERIFY(m_temp->makeFolder("photos "));
    QVERIFY(m_temp->makeFile("photos /a.jpg", 3));
    QVERIFY(m_temp->makeFolder("photos"));
    QVERIFY(m_temp->makeFolder("dest "));
    QVERIFY(m_temp->makeFolder("dest"));
    m_fixture->open(m_temp->filePath("photos "));
    m_fixture->dialogs.queueFolder(m_temp->filePath("dest "));
    run(procedure);
    // Only the confirmation is shown, so the command met no error.
    QCOMPARE(messageTexts().size(), 1);
    QVERIFY(exists(m_temp->filePath("dest /photos /a.jpg")));
    QVERIFY(!exists(m_temp->filePath("dest/photos")));
    QVERIFY(!exists(m_temp->filePath("dest /photos")));
    // The unspaced "photos" survives both the copy and the move.
    QVERIFY(exists(m_temp->filePath("photos")));
}

void TestFileopsFolderCommands::deleteFolderGoesUp_data()
{
    // A delete asks twice. The second answer decides whether anything is removed.
    QTest::addColumn<bool>("secondAnswer");
    QTest::newRow("both confirmations") << true;
    QTest::newRow("second confirmation declined") << false;
}

void TestFileopsFolderCommands::deleteFolderGoesUp()
{
    QFETCH(bool, secondAnswer);
    QVERIFY(m_temp->makeFolder("dehors"));
    QVERIFY(m_temp->makeFileWithContent("dehors/garde.txt", "intact"));
    QVERIFY(m_temp->makeFolder("parent"));
    QVERIFY(m_temp->makeFile("parent/p.txt", 9));
    // The tree's link points at "dehors", whose file must survive the delete.
    QVERIFY(makeTree(*m_temp, "parent/arbre", m_temp->filePath("dehors")));
    m_fixture->open(m_temp->filePath("parent/arbre"));
    m_fixture->dialogs.queueAnswer(Answer::Ok);
    m_fixture->dialogs.queueAnswer(secondAnswer ? Answer::Ok : Answer::Cancel);
    run(QStringLiteral("deleteShownFolder"));
    QCOMPARE(m_fixture->dialogs.messages.size(), 2);
    // The second question is a Yes/No box.
    QCOMPARE(m_fixture->dialogs.messages.last().buttons, MessageButtons::YesNo);
    QCOMPARE(exists(m_temp->filePath("parent/arbre")), !secondAnswer);
    // Up only from a folder that is gone.
    QCOMPARE(ui().folderTree->folder(), m_temp->filePath(secondAnswer ? "parent" : "parent/arbre"));
    QCOMPARE(dirChildren().isEmpty(), secondAnswer);
    // Once arbre is deleted, the parent shows its single p.txt. When the delete is declined, arbre
    // stays shown with the 667 files that makeTree put in its root.
    QCOMPARE(m_fixture->panel(1),
             secondAnswer ? QStringLiteral("1 fichier(s)") : QStringLiteral("667 fichier(s)"));
    // The delete removed the link without following it into the folder it names.
    QCOMPARE(readFile(m_temp->filePath("dehors/garde.txt")), QByteArray("intact"));
}

// Cancel is heard in the middle of one large file, which is then taken back.
void TestFileopsFolderCommands::largeFileCancelledInProgressWindow()
{
    QVERIFY(m_temp->makeFolder("films"));
    QVERIFY(m_temp->makeFolder("dest"));
    QFile video(QFile::decodeName(m_temp->filePath("films/video.mkv")));
    // 80 << 20 is 83,886,080 bytes, a single file large enough for the copy to be cancelled
    // partway through it.
    QVERIFY(video.open(QIODevice::WriteOnly) && video.resize(qint64(80) << 20)); // sparse
    video.close();
    m_fixture->open(m_temp->filePath("films"));
    m_fixture->dialogs.queueFolder(m_temp->filePath("dest"));
    m_fixture->dialogs.cancelProgressAt(500); // halfway, on a scale of a thousand
    run(QStringLiteral("copyShownFolder"));
    // The cancel number is reported, and the half-written copy is gone together with its folder.
    QCOMPARE(messageTexts().last(), QStringLiteral("ERREUR N° 1223"));
    QVERIFY(!exists(m_temp->filePath("dest/films")));
}

void TestFileopsFolderCommands::mountPointRefused_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("refusal");
    // The refusal text differs between move and delete, and each must match exactly.
    QTest::newRow("moveShownFolder")
        << "moveShownFolder"
        << "Ce répertoire est le point de montage d'un volume : il ne peut "
           "pas être déplacé.";
    QTest::newRow("deleteShownFolder")
        << "deleteShownFolder"
        << "Ce répertoire est le point de montage d'un volume : il ne peut "
           "pas être supprimé.";
}

void TestFileopsFolderCommands::mountPointRefused()
{
    QFETCH(QString, procedure);
    QFETCH(QString, refusal);
    QVERIFY(m_temp->makeFolder("volume"));
    QVERIFY(m_temp->makeFileWithContent("volume/garde.txt", "intact"));
    QVERIFY(m_temp->makeFolder("cle"));
    QVERIFY(m_temp->makeFolder("dest"));
    // A bind mount makes "cle" show the contents of "volume". The test is skipped when the mount
    // cannot be made.
    const TestMount mount(TestMount::Bind, m_temp->filePath("cle"), m_temp->filePath("volume"));
    if (!mount.isMounted())
        QSKIP("cannot mount here");
    m_fixture->open(m_temp->filePath("cle"));
    m_fixture->dialogs.queueFolder(m_temp->filePath("dest"));
    run(procedure);
    // Only the refusal appears, with a stop icon. The mounted content stays readable through
    // "cle", and the tree does not move.
    QCOMPARE(messageTexts(), QStringList{refusal});
    QCOMPARE(m_fixture->dialogs.messages.first().title, QStringLiteral("Attention"));
    QCOMPARE(m_fixture->dialogs.messages.first().icon, MessageIcon::Stop);
    QCOMPARE(readFile(m_temp->filePath("cle/garde.txt")), QByteArray("intact"));
    QCOMPARE(ui().folderTree->folder(), m_temp->filePath("cle"));
}

// A delete that could not finish (a volume mounted inside) says so and stays on the folder.
void TestFileopsFolderCommands::deleteFailureStaysOnFolder()
{
    QVERIFY(m_temp->makeFolder("volume"));
    QVERIFY(m_temp->makeFileWithContent("volume/garde.txt", "intact"));
    QVERIFY(m_temp->makeFolder("parent"));
    QVERIFY(makeTree(*m_temp, "parent/arbre", m_temp->path()));
    // The mount sits on a subfolder inside the tree, so the delete can start but cannot remove
    // everything.
    const TestMount mount(TestMount::Bind, m_temp->filePath("parent/arbre/un"),
                          m_temp->filePath("volume"));
    if (!mount.isMounted())
        QSKIP("cannot mount here");
    m_fixture->open(m_temp->filePath("parent/arbre"));
    run(QStringLiteral("deleteShownFolder"));
    // Three messages are expected; the last must explain that another volume is mounted there.
    // QVERIFY2 prints that text when it does not match.
    QCOMPARE(m_fixture->dialogs.messages.size(), 3);
    QVERIFY2(m_fixture->dialogs.messages.last().text.contains(
                 QStringLiteral("un autre volume y est monté")),
             qPrintable(m_fixture->dialogs.messages.last().text));
    // The mounted volume's file was not reached through the mount point.
    QCOMPARE(readFile(m_temp->filePath("volume/garde.txt")), QByteArray("intact"));
    // A delete that did not finish keeps the tree on the folder instead of going up.
    QCOMPARE(ui().folderTree->folder(), m_temp->filePath("parent/arbre"));
}

// Builds the Qt application and runs every private slot, with init and cleanup around each one.
// The moc include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestFileopsFolderCommands)
#include "test_fileops_foldercommands.moc"
