// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/browse/selection.h"
#include "support/mainwindowfixture.h"
#include "support/support_unprivileged.h"
#include "widgets/browsing.h"
#include "widgets/drivelist.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/picturebox.h"
#include "widgets/statuspanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The ways the window comes to list a folder again.
enum class Reaction { FolderChange, DriveChange, DirClick, FilterChange, HiddenDisplay };

} // namespace

// Lets Reaction serve as a column type in the data-driven rows.
Q_DECLARE_METATYPE(Reaction)

class TestBrowsing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void folderChangeListsAndTotals();
    void emptyFolderShowsZero();
    void namesInNaturalOrderWithOddBytes();
    void bigFolderBeyondSixteenBits();
    void hugeTotalWrittenInFull();
    void unreadableFolderShownEmpty();
    void unlistableFolderShownEmpty_data();
    void unlistableFolderShownEmpty();
    void unlistableFolderForUnprivilegedUser();
    void unreadableSizeKeepsPreviousTotal();
    void trappingEntriesOpenAndClickSilently_data();
    void trappingEntriesOpenAndClickSilently();
    void hiddenFoldersFollowTheDisplay();
    void patterns_data();
    void patterns();
    void typingAppliesEveryPartialPattern();
    void refusedPatternKeepsListAndZeroesCounter();
    void folderChangeKeepsPreviewAndClickEmptiesIt();
    void dirDoubleClickOpensFolder();
    void driveNotReadyRevertsSilently();
    void driveChangeOpensItsRootOrWorkingFolder();
    void droppingDownShowsNewVolumes();

private:
    MainWindowControls &ui() { return m_fixture->window->ui(); }
    // Shorthand for the window state read by several tests, such as visitIndex and anySelected.
    WindowState &state() { return m_fixture->window->state(); }
    // A fresh fixture per test from init, dropped in cleanup, so scripted faults such as
    // unlistableFolder or unreadableSizeFolder never carry over.
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestBrowsing::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
}

void TestBrowsing::cleanup()
{
    m_fixture.reset();
}

void TestBrowsing::folderChangeListsAndTotals()
{
    TempFolder folder;
    QVERIFY(folder.makeFile("a.txt", 100));
    QVERIFY(folder.makeFile("b.doc", 23));
    QVERIFY(folder.makeFile(".cache", 7)); // hidden: left out
    QVERIFY(folder.makeFolder("sous"));
    // The new-name text and anySelected are set beforehand to show that opening a folder clears
    // both.
    ui().newNameText->setText(QStringLiteral("reste"));
    state().anySelected = true;
    // Only a.txt and b.doc are listed: the hidden .cache and the subfolder sous are left out, so
    // the total is 100 + 23 = 123 bytes.
    m_fixture->open(folder.path());
    QCOMPARE(m_fixture->listedNames(), (QStringList{"a.txt", "b.doc"}));
    QCOMPARE(m_fixture->panel(1), QStringLiteral("2 fichier(s)"));
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 123 Octet(s)"));
    // visitIndex is 2 here, the number of files just listed.
    QCOMPARE(m_fixture->window->state().visitIndex, 2);
    QCOMPARE(ui().fileList->toolTip(), QStringLiteral("Selectionner le(s) fichier(s) source"));
    QVERIFY(ui().newNameText->text().isEmpty());
    QVERIFY(!state().anySelected);
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestBrowsing::emptyFolderShowsZero()
{
    TempFolder folder;
    // An empty folder still writes both panels, with zero in each.
    m_fixture->open(folder.path());
    QCOMPARE(m_fixture->panel(1), QStringLiteral("0 fichier(s)"));
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 0 Octet(s)"));
}

void TestBrowsing::namesInNaturalOrderWithOddBytes()
{
    TempFolder folder;
    // Names mix case, numeric runs, an accented UTF-8 name and one holding the byte 0xFF, which is
    // not valid UTF-8.
    for (const QByteArray &name :
         {QByteArray("IMG_10.jpg"), QByteArray("img_2.jpg"), QByteArray("IMG_1.jpg"),
          QByteArray("été 2.txt"), QByteArray("bad\xff.txt")})
        QVERIFY(folder.makeFile(name, 1));
    m_fixture->open(folder.path());
    // IMG_1, img_2 and IMG_10 follow numeric value with case ignored; été 2.txt is expected
    // between bad and IMG_1, as if é were e; the bad byte shows as U+FFFD.
    QCOMPARE(m_fixture->listedNames(),
             (QStringList{"bad\uFFFD.txt", "été 2.txt", "IMG_1.jpg", "img_2.jpg", "IMG_10.jpg"}));
    // A name that is not valid UTF-8 is listed and keeps its exact bytes.
    bool found = false;
    for (int row = 0; row < ui().fileList->count(); ++row)
        found = found || ui().fileList->entry(row).name == QByteArray("bad\xff.txt");
    QVERIFY(found);
    QCOMPARE(m_fixture->panel(1), QStringLiteral("5 fichier(s)"));
}

void TestBrowsing::bigFolderBeyondSixteenBits()
{
    TempFolder folder;
    // 33000 files pass the 32767 limit of a signed 16-bit count; only f32999 has 2 bytes, so the
    // total and the selected size must both be 2.
    for (int i = 0; i < 33000; ++i)
        QVERIFY(folder.makeFile("f" + QByteArray::number(i), i == 32999 ? 2 : 0));
    m_fixture->open(folder.path());
    QCOMPARE(m_fixture->panel(1), QStringLiteral("33000 fichier(s)"));
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 2 Octet(s)"));
    QCOMPARE(ui().fileList->entry(32999).displayName, QStringLiteral("f32999"));
    // Select all must reach every row: panel 4 counts 33000 of 33000 and panel 3 the 2 selected
    // bytes.
    m_fixture->window->fileSelection().selectAll();
    QCOMPARE(m_fixture->panel(4), QStringLiteral("33000 sur 33000 fichiers "));
    QCOMPARE(m_fixture->panel(3), QStringLiteral("Select. : 2 Octet(s)"));
}

void TestBrowsing::hugeTotalWrittenInFull()
{
    TempFolder folder;
    QVERIFY(folder.makeFile("petit", 1));
    const QByteArray big = folder.filePath("gros.iso");
    QFile file(QString::fromUtf8(big));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 5 × 1024³ = 5368709120 bytes; with the 1 byte of petit the panel must print 5368709121, a
    // total beyond 32 bits, in full.
    QVERIFY(file.resize(qint64(5) * 1024 * 1024 * 1024)); // sparse
    file.close();
    m_fixture->open(folder.path());
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 5368709121 Octet(s)"));
}

void TestBrowsing::unreadableFolderShownEmpty()
{
    TempFolder folder;
    QVERIFY(folder.makeFile("garde.txt", 4));
    m_fixture->open(folder.path());
    // disparu is never created, so this open fails.
    m_fixture->open(folder.path() + "/disparu");
    // Both lists move on together: no entry of the previous folder stays on show.
    QCOMPARE(ui().folderTree->folder(), folder.path() + "/disparu");
    QCOMPARE(ui().fileList->folder(), folder.path() + "/disparu");
    // The list is empty and the total 0, not the 4 bytes of garde.txt.
    QCOMPARE(m_fixture->listedNames(), QStringList());
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 0 Octet(s)"));
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const auto message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text, QStringLiteral("Chemin d'accès introuvable"));
    QCOMPARE(message.title, QStringLiteral("Kalmero"));
    QCOMPARE(message.icon, MessageIcon::Exclamation);
    // No override cursor may be left behind by the failure.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestBrowsing::unlistableFolderShownEmpty_data()
{
    // Each row names how the folder comes to be listed again and the message expected, with empty
    // text meaning none.
    QTest::addColumn<Reaction>("reaction");
    // Listed once, then refused: the entries read before must go as well.
    QTest::addColumn<bool>("listedBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString refused = QStringLiteral("Permission refusée");
    const QString kalmero = QStringLiteral("Kalmero");
    // Folder and drive changes open the folder fresh, so they have only the case of a folder not
    // listed before, and both report the refusal.
    QTest::newRow("folder change") << Reaction::FolderChange << false << refused << kalmero;
    QTest::newRow("drive change") << Reaction::DriveChange << false << refused << kalmero;
    for (const bool listed : {false, true}) {
        const QByteArray suffix = listed ? ", listed before" : "";
        // A click never raises a message: the refusal was told when the folder was opened.
        QTest::newRow("folder tree click" + suffix)
            << Reaction::DirClick << listed << QString() << QString();
        // On an unlistable folder a filter change reports the pattern refusal, even for the valid
        // *.txt used by the test.
        QTest::newRow("filter change" + suffix)
            << Reaction::FilterChange << listed << QStringLiteral("Format non reconnu")
            << QStringLiteral("Attention");
        // Showing hidden files re-reads the folder and reports the refusal itself.
        QTest::newRow("hidden display" + suffix)
            << Reaction::HiddenDisplay << listed << refused << kalmero;
    }
}

void TestBrowsing::unlistableFolderShownEmpty()
{
    QFETCH(Reaction, reaction);
    QFETCH(bool, listedBefore);
    QFETCH(QString, text);
    QFETCH(QString, title);
    TempFolder before, shown;
    for (const TempFolder *folder : {&before, &shown}) {
        QVERIFY(folder->makeFile("un.txt", 3));
        QVERIFY(folder->makeFile("deux.txt", 4));
    }
    ScriptedFileSystem &fileSystem = m_fixture->fileSystem;
    // The shown folder is also the second volume, so choosing drive index 1 opens its root.
    fileSystem.scriptedVolumes = {{"/", QString(), true}, {shown.path(), QString(), true}};
    // The drive list is given the scripted volumes directly, as they were set after the fixture
    // was made in init.
    ui().driveList->setVolumes(fileSystem.volumes());
    m_fixture->open(before.path());
    // The three re-reading reactions need the folder open first; the two changes open it
    // themselves.
    const bool reread = reaction != Reaction::FolderChange && reaction != Reaction::DriveChange;
    if (reread) {
        // When not listed before, the folder is already unlistable at this first opening; the
        // messages raised then are cleared so only the reaction's message is counted.
        if (!listedBefore)
            fileSystem.unlistableFolder = shown.path();
        m_fixture->open(shown.path());
        m_fixture->dialogs.messages.clear();
    }
    // From here on, listing the shown folder is refused.
    fileSystem.unlistableFolder = shown.path();
    switch (reaction) {
    case Reaction::FolderChange:
        m_fixture->open(shown.path());
        break;
    case Reaction::DriveChange:
        ui().driveList->setCurrentIndex(1);
        break;
    case Reaction::DirClick:
        Q_EMIT ui().folderTree->folderClicked();
        break;
    case Reaction::FilterChange:
        ui().fileTypeFilter->setEditText(QStringLiteral("*.txt"));
        break;
    case Reaction::HiddenDisplay:
        m_fixture->window->commands().run(QStringLiteral("toggleHiddenFiles"));
        break;
    }
    // Whatever the reaction, both lists show the refused folder, empty, with zero counts and
    // visitIndex 0.
    QCOMPARE(ui().folderTree->folder(), shown.path());
    QCOMPARE(ui().fileList->folder(), shown.path());
    QCOMPARE(m_fixture->listedNames(), QStringList());
    QCOMPARE(m_fixture->panel(1), QStringLiteral("0 fichier(s)"));
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 0 Octet(s)"));
    QCOMPARE(m_fixture->window->state().visitIndex, 0);
    // The click rows expect no message at all.
    QCOMPARE(m_fixture->dialogs.messages.size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) {
        QCOMPARE(m_fixture->dialogs.messages.first().text, text);
        QCOMPARE(m_fixture->dialogs.messages.first().title, title);
    }
}

void TestBrowsing::unlistableFolderForUnprivilegedUser()
{
    // Acting as another user needs root, so the test is skipped for any other user.
    if (::geteuid() != 0)
        QSKIP("needs root to act as another user");
    TempFolder top;
    // top must be enterable by others, so that nobody can reach a and b inside it.
    QCOMPARE(::chmod(top.path().constData(), 0755), 0);
    QVERIFY(top.makeFolder("a") && top.makeFile("a/un.txt", 3));
    QVERIFY(top.makeFolder("b") && top.makeFile("b/un.txt", 5));
    const QByteArray a = top.filePath("a");
    const QByteArray b = top.filePath("b");
    // b belongs to nobody, and mode 0300 gives its owner write and search but no read, so listing
    // it is refused even to its owner.
    QCOMPARE(::chown(b.constData(), NobodyId, NobodyId), 0);
    QCOMPARE(::chmod(b.constData(), 0300), 0); // may be entered and written, not read
    // The work runs through runAsNobody and reports back only an int: 0 when every check holds.
    const int failed = runAsNobody([&] {
        MainWindowFixture fixture;
        // a is opened first, so there is a previous listing that must not stay on show.
        fixture.open(a);
        fixture.open(b);
        const MainWindowControls &ui = fixture.window->ui();
        const auto &messages = fixture.dialogs.messages;
        // The checks are gathered as named flags, and the first false one is named in a warning
        // before returning 1.
        const std::pair<const char *, bool> checks[] = {
            {"the folder tree shows the new folder", ui.folderTree->folder() == b},
            {"the file list lists the new folder", ui.fileList->folder() == b},
            {"the list is empty", ui.fileList->count() == 0},
            {"panel 1 counts 0", fixture.panel(1) == QStringLiteral("0 fichier(s)")},
            {"panel 2 totals 0", fixture.panel(2) == QStringLiteral("Taille : 0 Octet(s)")},
            {"one refusal, titled Kalmero",
             messages.size() == 1 && messages.first().title == QStringLiteral("Kalmero") &&
                 messages.first().text == QStringLiteral("Permission refusée")}};
        for (const auto &[name, passed] : checks) {
            if (!passed) {
                qWarning("failed as nobody: %s", name);
                return 1;
            }
        }
        return 0;
    });
    QCOMPARE(failed, 0);
}

void TestBrowsing::unreadableSizeKeepsPreviousTotal()
{
    TempFolder before;
    QVERIFY(before.makeFile("x", 9));
    m_fixture->open(before.path());
    TempFolder folder;
    QVERIFY(folder.makeFile("a", 1));
    QVERIFY(folder.makeFile("b", 1));
    // Only this folder's sizes fail, with EIO, whose text is the message checked below.
    m_fixture->fileSystem.unreadableSizeFolder = folder.path();
    m_fixture->fileSystem.unreadableSizeErrno = EIO;
    m_fixture->open(folder.path());
    QCOMPARE(m_fixture->panel(1), QStringLiteral("2 fichier(s)"));
    // The count of 2 is new, but the total stays at the 9 bytes of the previous folder.
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 9 Octet(s)"));
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QCOMPARE(m_fixture->dialogs.messages.first().text,
             QStringLiteral("Erreur d'entrée/sortie de périphérique"));
}

void TestBrowsing::trappingEntriesOpenAndClickSilently_data()
{
    // The folder opened holds the trap; what the file list shows and the total it counts.
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("total");
    // Link lengths: "loop-b" and "loop-a" are 6 bytes, "locked/secret.txt" 17.
    QTest::newRow("loop of links")
        << QByteArray("loops") << QStringList{"loop-a", "loop-b", "x.txt"}
        << QStringLiteral("Taille : 14 Octet(s)");
    // Opened at top: into-locked counts 17 and top.txt 1, 18 in all; the folders locked, loops and
    // blind are not in the file list.
    QTest::newRow("link into a locked folder")
        << QByteArray() << QStringList{"into-locked", "top.txt"}
        << QStringLiteral("Taille : 18 Octet(s)");
    // blind can be read but not entered, so seen.txt is listed while its size cannot be read, and
    // the total is 0.
    QTest::newRow("folder read but not entered")
        << QByteArray("blind") << QStringList{"seen.txt"} << QStringLiteral("Taille : 0 Octet(s)");
}

// The user must be able to leave any folder with the mouse: opening one lists what cannot be
// examined as dangling links are listed, and a click in the folder list raises no box that
// would swallow the double click.
void TestBrowsing::trappingEntriesOpenAndClickSilently()
{
    QFETCH(QByteArray, opened);
    QFETCH(QStringList, listed);
    QFETCH(QString, total);
    TempFolder top;
    // top is opened to others so the nobody user can reach the traps inside it.
    QCOMPARE(::chmod(top.path().constData(), 0755), 0);
    QVERIFY(top.makeFile("top.txt", 1));
    QVERIFY(top.makeFolder("locked") && top.makeFile("locked/secret.txt", 3));
    QCOMPARE(::symlink("locked/secret.txt", top.filePath("into-locked").constData()), 0);
    QVERIFY(top.makeFolder("loops") && top.makeFile("loops/x.txt", 2));
    QCOMPARE(::symlink("loop-b", top.filePath("loops/loop-a").constData()), 0);
    QCOMPARE(::symlink("loop-a", top.filePath("loops/loop-b").constData()), 0);
    QVERIFY(top.makeFolder("blind") && top.makeFile("blind/seen.txt", 5));
    // locked and blind lose their permissions only after their files are made, since the files
    // could not be created inside them afterwards.
    QCOMPARE(::chmod(top.filePath("locked").constData(), 0000), 0);
    QCOMPARE(::chmod(top.filePath("blind").constData(), 0444), 0);
    // An empty opened means top itself; above cuts the last part of the path, for example
    // top/loops gives top, the folder the double click must reach.
    const QByteArray folder = opened.isEmpty() ? top.path() : top.filePath(opened);
    const QByteArray above = folder.left(folder.lastIndexOf('/'));
    // All checks run in one lambda returning an int, so the same work can run directly or through
    // runAsNobody.
    const auto work = [&] {
        MainWindowFixture fixture;
        MainWindow &window = *fixture.window;
        fixture.open(folder);
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        FolderList *dir = window.ui().folderTree;
        const QStringList shown = fixture.listedNames();
        const QString shownTotal = fixture.panel(2);
        const bool openedSilently = fixture.dialogs.messages.isEmpty();
        // A click on the parent folder, then a double click on it, as the user leaves.
        QTreeWidgetItem *parent = dir->currentItem() ? dir->currentItem()->parent() : nullptr;
        // The parent item of the open folder is where the user clicks to leave; with no current
        // item the click lands at a null point and the parent check below fails.
        const QPoint at = parent ? dir->visualItemRect(parent).center() : QPoint();
        QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, at);
        // Silence after the click is read before the double click, which must then move the folder
        // list to above.
        const bool clickedSilently = fixture.dialogs.messages.isEmpty();
        QTest::mouseDClick(dir->viewport(), Qt::LeftButton, {}, at);
        const std::pair<const char *, bool> checks[] = {
            {"the window is shown", exposed},
            {"the folder opens without a message", openedSilently},
            {"every entry is listed", shown == listed},
            {"the total counts them", shownTotal == total},
            {"the folder list shows the parent", parent != nullptr},
            {"a click raises no message", clickedSilently},
            {"the double click leaves the folder", dir->folder() == above}};
        for (const auto &[what, passed] : checks) {
            if (!passed) {
                qWarning("failed: %s", what);
                return 1;
            }
        }
        return 0;
    };
    // Root may look into any folder: the refusals are only met as another user.
    QCOMPARE(::geteuid() == 0 ? runAsNobody(work) : work(), 0);
}

void TestBrowsing::hiddenFoldersFollowTheDisplay()
{
    TempFolder folder;
    // Mixed case and accented names, a dot folder, and rangé, which is given stored attributes
    // below.
    for (const char *name : {"Zoo", "Été", ".config", "Dossier", "etude", "École", "rangé"})
        QVERIFY(folder.makeFolder(name));
    // The result decides whether rangé is expected among the hidden folders.
    const bool stored = folder.setStoredAttributes("rangé", 0x12);
    m_fixture->open(folder.path());
    // Reads the names under the folder tree's current item, in their shown order.
    const auto subfolders = [this] {
        QStringList names;
        const QTreeWidgetItem *open = ui().folderTree->currentItem();
        for (int i = 0; open && i < open->childCount(); ++i)
            names.append(open->child(i)->text(0));
        return names;
    };
    // Dossier, École, Été and etude give the expected natural order across accents and case.
    const QStringList plain{"Dossier", "École", "Été", "etude"};
    QStringList shown = plain;
    if (!stored)
        shown << "rangé"; // the file system keeps no stored attributes: not hidden
    QCOMPARE(subfolders(), shown + QStringList{"Zoo"});
    // Showing hidden files brings .config in first and rangé in its place before Zoo.
    m_fixture->window->commands().run(QStringLiteral("toggleHiddenFiles"));
    QCOMPARE(subfolders(), (QStringList{".config"} + plain + QStringList{"rangé", "Zoo"}));
    // Reached like any other folder.
    m_fixture->open(folder.filePath(".config"));
    QCOMPARE(ui().folderTree->folder(), folder.filePath(".config"));
    m_fixture->open(folder.path());
    // Toggling again hides .config and, when its attributes were stored, rangé once more.
    m_fixture->window->commands().run(QStringLiteral("toggleHiddenFiles"));
    QCOMPARE(subfolders(), shown + QStringList{"Zoo"});
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestBrowsing::patterns_data()
{
    // Each row gives a pattern for fileTypeFilter and the names expected from a.TXT, b.txt, c.doc
    // and sansext: empty means all, matching ignores case, a semicolon joins patterns and a
    // question mark stands for one character.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("all") << "*.*" << QStringList{"a.TXT", "b.txt", "c.doc", "sansext"};
    QTest::newRow("empty lists all") << "" << QStringList{"a.TXT", "b.txt", "c.doc", "sansext"};
    QTest::newRow("case-insensitive") << "*.txt" << QStringList{"a.TXT", "b.txt"};
    QTest::newRow("several") << "*.doc;*.TXT" << QStringList{"a.TXT", "b.txt", "c.doc"};
    QTest::newRow("question mark") << "?.doc" << QStringList{"c.doc"};
    QTest::newRow("nothing") << "*.jpg" << QStringList{};
}

void TestBrowsing::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, listed);
    TempFolder folder;
    for (const char *name : {"a.TXT", "b.txt", "c.doc", "sansext"})
        QVERIFY(folder.makeFile(name, 1));
    m_fixture->open(folder.path());
    // No further call is made: changing the edit text alone must re-filter the list.
    ui().fileTypeFilter->setEditText(pattern);
    QCOMPARE(m_fixture->listedNames(), listed);
    // Panel 1 follows the filtered count, for example 2 fichier(s) for *.txt.
    QCOMPARE(m_fixture->panel(1), QStringLiteral("%1 fichier(s)").arg(listed.size()));
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestBrowsing::typingAppliesEveryPartialPattern()
{
    TempFolder folder;
    QVERIFY(folder.makeFile("note.txt", 1));
    QVERIFY(folder.makeFile("note.t", 1));
    m_fixture->open(folder.path());
    ui().fileTypeFilter->setFocus();
    // Selecting all first makes the first typed character replace the current pattern.
    ui().fileTypeFilter->lineEdit()->selectAll();
    QStringList seen;
    // Records the listed names, comma-joined, after each editTextChanged, to see the list at every
    // step of the typing.
    QObject::connect(ui().fileTypeFilter, &QComboBox::editTextChanged, ui().fileTypeFilter,
                     [&] { seen.append(m_fixture->listedNames().join(QLatin1Char(','))); });
    QTest::keyClicks(ui().fileTypeFilter->lineEdit(), QStringLiteral("*.txt"));
    // Five characters give five steps: *, *., *.t, *.tx and *.txt, each applied as it is typed.
    QCOMPARE(seen.size(), 5);
    QCOMPARE(seen.at(2), QStringLiteral("note.t")); // "*.t"
    QCOMPARE(seen.at(3), QString());                // "*.tx"
    QCOMPARE(m_fixture->listedNames(), QStringList{"note.txt"});
}

void TestBrowsing::refusedPatternKeepsListAndZeroesCounter()
{
    TempFolder folder;
    QVERIFY(folder.makeFile("a.txt", 3));
    m_fixture->open(folder.path());
    // A selected row shows that the refused pattern leaves panel 3 and the selection as they were.
    ui().fileList->selectRow(0);
    const QString panel3 = m_fixture->panel(3);
    // A pattern holding a folder part is refused.
    ui().fileTypeFilter->setEditText(QStringLiteral("../*.txt"));
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const auto message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text, QStringLiteral("Format non reconnu"));
    QCOMPARE(message.title, QStringLiteral("Attention"));
    QCOMPARE(message.icon, MessageIcon::Stop);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(ui().fileList->pattern(), QStringLiteral("*.*"));
    QCOMPARE(m_fixture->listedNames(), QStringList{"a.txt"});
    QCOMPARE(m_fixture->panel(3), panel3);
    // visitIndex drops to 0 though the list is unchanged.
    QCOMPARE(m_fixture->window->state().visitIndex, 0);
    // Until the next count, select all does nothing.
    m_fixture->window->fileSelection().selectAll();
    QCOMPARE(ui().fileList->selectedCountFast(), 1);
}

void TestBrowsing::folderChangeKeepsPreviewAndClickEmptiesIt()
{
    TempFolder folder;
    QVERIFY(folder.makeFile("a.txt", 3));
    m_fixture->open(folder.path());
    QPixmap drawing(10, 10);
    drawing.fill(Qt::red);
    // The preview is filled, then another folder opened: the preview must survive the folder
    // change.
    ui().previewBox->setDrawing(drawing);
    m_fixture->open(m_fixture->temp.path());
    QVERIFY(ui().previewBox->hasDrawing());
    ui().fileList->selectRow(0);
    ui().newNameText->setText(QStringLiteral("x"));
    // Emitting folderClicked acts as a click in the folder list: it must empty the preview, the
    // new-name text and the file selection while the open folder stays.
    Q_EMIT ui().folderTree->folderClicked();
    QVERIFY(!ui().previewBox->hasDrawing());
    QVERIFY(ui().newNameText->text().isEmpty());
    QCOMPARE(ui().fileList->selectedCountFast(), 0);
    QCOMPARE(ui().folderTree->folder(), m_fixture->temp.path());
}

void TestBrowsing::dirDoubleClickOpensFolder()
{
    TempFolder folder;
    QVERIFY(folder.makeFolder("photos"));
    QVERIFY(folder.makeFile("photos/p.jpg", 4));
    // album2 and Album10 check natural, case-blind order; .cache checks that dot folders are left
    // out, leaving three children with photos.
    for (const char *name : {"Album10", "album2", ".cache"})
        QVERIFY(folder.makeFolder(name));
    m_fixture->open(folder.path());
    MainWindow &window = *m_fixture->window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FolderList *dir = ui().folderTree;
    QTreeWidgetItem *photos = nullptr;
    for (QTreeWidgetItemIterator it(dir); *it; ++it)
        if ((*it)->text(0) == QLatin1String("photos"))
            photos = *it;
    QVERIFY(photos);
    // Subfolders follow the open folder, in natural order, dot folders left out.
    QTreeWidgetItem *open = photos->parent();
    QCOMPARE(open->childCount(), 3);
    QCOMPARE(open->child(0)->text(0), QStringLiteral("album2"));
    QCOMPARE(open->child(1)->text(0), QStringLiteral("Album10"));
    const QPoint at = dir->visualItemRect(photos).center();
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dir->folder(), folder.path()); // a single click only highlights
    // The folder had no files until now; top.txt gives the re-read from the next click a row to
    // select.
    QVERIFY(folder.makeFile("top.txt", 1));
    QTest::mouseClick(dir->viewport(), Qt::LeftButton, {}, at); // re-reads the file list
    ui().fileList->selectRow(0);
    QCOMPARE(ui().fileList->selectedCountFast(), 1);
    QTest::keyClick(dir, Qt::Key_Up); // a keyboard move is a Click: the selection is lost
    QCOMPARE(ui().fileList->selectedCountFast(), 0);
    QCOMPARE(dir->folder(), folder.path());
    // Only the double click opens photos and lists its file.
    QTest::mouseDClick(dir->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dir->folder(), folder.path() + "/photos");
    QCOMPARE(m_fixture->listedNames(), QStringList{"p.jpg"});
}

void TestBrowsing::driveNotReadyRevertsSilently()
{
    TempFolder other;
    // The second volume is scripted with its last field false; choosing it must put the drive list
    // back on index 0 with no message.
    m_fixture->fileSystem.scriptedVolumes = {{"/", QString(), true},
                                             {other.path(), QStringLiteral("CLE"), false}};
    // A window of its own, built on the fixture's services, so it reads these scripted volumes.
    MainWindow window(m_fixture->fileSystem, m_fixture->clock, m_fixture->dialogs,
                      m_fixture->registry);
    QCOMPARE(window.ui().driveList->driveIndex(), 0);
    window.ui().driveList->setCurrentIndex(1);
    QCOMPARE(window.ui().driveList->driveIndex(), 0);
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestBrowsing::driveChangeOpensItsRootOrWorkingFolder()
{
    TempFolder drive;
    QVERIFY(drive.makeFolder("travail"));
    QVERIFY(drive.makeFile("racine.txt", 1));
    m_fixture->fileSystem.scriptedVolumes = {{"/", QString(), true}, {drive.path(), {}, true}};
    // The working folder / lies outside the drive's path, so choosing the drive opens its root and
    // lists racine.txt.
    m_fixture->fileSystem.scriptedCurrentFolder = "/";
    MainWindow window(m_fixture->fileSystem, m_fixture->clock, m_fixture->dialogs,
                      m_fixture->registry);
    window.ui().driveList->setCurrentIndex(1);
    QCOMPARE(window.ui().folderTree->folder(), drive.path());
    QCOMPARE(window.ui().fileList->entry(0).displayName, QStringLiteral("racine.txt"));
    // With the working folder inside the drive, leaving and choosing the drive again opens
    // travail.
    m_fixture->fileSystem.scriptedCurrentFolder = drive.filePath("travail");
    window.ui().driveList->setCurrentIndex(0);
    window.ui().driveList->setCurrentIndex(1);
    QCOMPARE(window.ui().folderTree->folder(), drive.filePath("travail"));
}

void TestBrowsing::droppingDownShowsNewVolumes()
{
    TempFolder stick;
    m_fixture->fileSystem.scriptedVolumes = {{"/", QString(), true}};
    MainWindow window(m_fixture->fileSystem, m_fixture->clock, m_fixture->dialogs,
                      m_fixture->registry);
    // Kept to show that refreshing the volumes does not move the open folder.
    const QByteArray open = window.ui().folderTree->folder();
    m_fixture->fileSystem.scriptedVolumes.append({stick.path(), QStringLiteral("CLE"), true});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Dropping the list down and closing it brings in the stick added after the window was built,
    // while the index and the folder stay.
    window.ui().driveList->showPopup();
    window.ui().driveList->hidePopup();
    QCOMPARE(window.ui().driveList->count(), 2);
    QCOMPARE(window.ui().driveList->driveIndex(), 0);
    QCOMPARE(window.ui().folderTree->folder(), open);
}

QTEST_MAIN(TestBrowsing)
#include "test_browsing.moc"
