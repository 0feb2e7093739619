/*
 * Drives the main window's browsing through a fixture that opens real temporary folders and
 * scripted volumes, then checks the file list, folder tree, drive list and status panels. Each
 * test gets a new Form1Fixture from init and drops it in cleanup, so no window state, scripted
 * file-system fault or recorded message carries over. Folders are built with TempFolder, opened
 * with the fixture's open, and read back through listedNames, panel and dialogs.messages, which
 * records message boxes for checking. Drive tests build their own Form1 on the fixture's file
 * system, clock and dialogs after setting scriptedVolumes, so those volumes are in place before
 * the window exists.
 */
#include "app/browsing.h"
#include "app/drivelist.h"
#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/picturebox.h"
#include "app/selection.h"
#include "support/form1fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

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
    void unreadableFolderKeepsPreviousList();
    void unreadableSizeKeepsPreviousTotal();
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
    Form1Ui &ui() { return m_fixture->window->ui(); }
    // Rebuilt before every test and destroyed after it, so each test starts from a fresh window,
    // file-system script and empty message record.
    std::unique_ptr<Form1Fixture> m_fixture;
};

void TestBrowsing::init()
{
    m_fixture = std::make_unique<Form1Fixture>();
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
    // Text1 and Check6 are set beforehand to show that opening a folder clears both.
    ui().Text1->setText(QStringLiteral("reste"));
    ui().Check6->setChecked(true);
    // Only a.txt and b.doc count: the hidden .cache and the subfolder sous are left out, so the
    // total is 100 + 23 = 123 bytes.
    m_fixture->open(folder.path());
    QCOMPARE(m_fixture->listedNames(), (QStringList{"a.txt", "b.doc"}));
    QCOMPARE(m_fixture->panel(1), QStringLiteral("2 fichier(s)"));
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 123 Octet(s)"));
    // compteur is 2 here, the number of files just listed.
    QCOMPARE(m_fixture->window->state().compteur, 2);
    QCOMPARE(ui().File1->toolTip(), QStringLiteral("Selectionner le(s) fichier(s) source"));
    QVERIFY(ui().Text1->text().isEmpty());
    QVERIFY(!ui().Check6->isChecked());
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestBrowsing::emptyFolderShowsZero()
{
    TempFolder folder;
    // A folder with no files still writes both panels, with zero in each.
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
    // IMG_1, img_2 and IMG_10 follow numeric value with case ignored, and the bad byte shows as
    // U+FFFD in the displayed name.
    QCOMPARE(m_fixture->listedNames(),
             (QStringList{"bad\uFFFD.txt", "IMG_1.jpg", "img_2.jpg", "IMG_10.jpg", "été 2.txt"}));
    // A name that is not valid UTF-8 is listed and keeps its exact bytes.
    bool found = false;
    for (int row = 0; row < ui().File1->count(); ++row)
        found = found || ui().File1->entry(row).name == QByteArray("bad\xff.txt");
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
    // The last row is still reached by its index, past the 16-bit range.
    QCOMPARE(ui().File1->entry(32999).displayName, QStringLiteral("f32999"));
    // Select all must reach every row: panel 4 counts 33000 of 33000 and panel 3 the 2 selected
    // bytes.
    m_fixture->window->selection().selectAll();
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

void TestBrowsing::unreadableFolderKeepsPreviousList()
{
    TempFolder folder;
    QVERIFY(folder.makeFile("garde.txt", 4));
    m_fixture->open(folder.path());
    const QString totals = m_fixture->panel(2);
    // disparu is never created, so opening it fails after the folder list has already taken the
    // new path.
    m_fixture->open(folder.path() + "/disparu");
    QCOMPARE(ui().Dir1->folder(), folder.path() + "/disparu"); // the folder list moved on
    QCOMPARE(ui().File1->folder(), folder.path());             // the file list did not
    QCOMPARE(m_fixture->listedNames(), QStringList{"garde.txt"});
    // The total stays that of the folder holding garde.txt.
    QCOMPARE(m_fixture->panel(2), totals);
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const auto message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text, QStringLiteral("Chemin d'accès introuvable"));
    QCOMPARE(message.title, QStringLiteral("Kalmero"));
    QCOMPARE(message.icon, MessageIcon::Exclamation);
    // No override cursor may be left behind by the failure.
    QVERIFY(!QGuiApplication::overrideCursor());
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
    // The count of 2 is new, but the total stays at the 9 bytes of the previous folder, since the
    // sizes could not be read.
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 9 Octet(s)"));
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QCOMPARE(m_fixture->dialogs.messages.first().text,
             QStringLiteral("Erreur d'entrée/sortie de périphérique"));
}

void TestBrowsing::patterns_data()
{
    // Each row gives a pattern for Combo10 and the names expected from a.TXT, b.txt, c.doc and
    // sansext: empty means all, matching ignores case, a semicolon joins patterns and a question
    // mark stands for one character.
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
    ui().Combo10->setEditText(pattern);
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
    ui().Combo10->setFocus();
    // Focus and select all first, so the first typed character replaces the current pattern.
    ui().Combo10->lineEdit()->selectAll();
    QStringList seen;
    // Records the listed names, comma-joined, after each editTextChanged, to see the list at every
    // step of the typing.
    QObject::connect(ui().Combo10, &QComboBox::editTextChanged, ui().Combo10,
                     [&] { seen.append(m_fixture->listedNames().join(QLatin1Char(','))); });
    QTest::keyClicks(ui().Combo10->lineEdit(), QStringLiteral("*.txt"));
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
    // One row is selected first, so panel 3 and selectedCountFast can show that the refusal leaves
    // the selection alone.
    ui().File1->selectRow(0);
    const QString panel3 = m_fixture->panel(3);
    // A pattern holding a folder part is refused.
    ui().Combo10->setEditText(QStringLiteral("../*.txt"));
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    const auto message = m_fixture->dialogs.messages.first();
    QCOMPARE(message.text, QStringLiteral("Format non reconnu"));
    QCOMPARE(message.title, QStringLiteral("Attention"));
    QCOMPARE(message.icon, MessageIcon::Stop);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(ui().File1->pattern(), QStringLiteral("*.*"));
    QCOMPARE(m_fixture->listedNames(), QStringList{"a.txt"});
    QCOMPARE(m_fixture->panel(3), panel3);
    // compteur drops to 0 though the list is unchanged.
    QCOMPARE(m_fixture->window->state().compteur, 0);
    // Until the next count, select all does nothing.
    m_fixture->window->selection().selectAll();
    QCOMPARE(ui().File1->selectedCountFast(), 1);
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
    ui().Picture2->setDrawing(drawing);
    m_fixture->open(m_fixture->temp.path());
    QVERIFY(ui().Picture2->hasDrawing());
    ui().File1->selectRow(0);
    ui().Text1->setText(QStringLiteral("x"));
    // Emitting folderClicked acts as a click in the folder list: it must empty the preview, Text1
    // and the file selection while the open folder stays.
    Q_EMIT ui().Dir1->folderClicked();
    QVERIFY(!ui().Picture2->hasDrawing());
    QVERIFY(ui().Text1->text().isEmpty());
    QCOMPARE(ui().File1->selectedCountFast(), 0);
    QCOMPARE(ui().Dir1->folder(), m_fixture->temp.path());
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
    Form1 &window = *m_fixture->window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FolderList *dir = ui().Dir1;
    QTreeWidgetItem *photos = nullptr;
    // Finds the photos item by its text anywhere in the tree.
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
    ui().File1->selectRow(0);
    QCOMPARE(ui().File1->selectedCountFast(), 1);
    QTest::keyClick(dir, Qt::Key_Up); // a keyboard move is a Click: the selection is lost
    QCOMPARE(ui().File1->selectedCountFast(), 0);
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
    Form1 window(m_fixture->fileSystem, m_fixture->clock, m_fixture->dialogs);
    QCOMPARE(window.ui().Drive1->driveIndex(), 0);
    window.ui().Drive1->setCurrentIndex(1);
    QCOMPARE(window.ui().Drive1->driveIndex(), 0);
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
    Form1 window(m_fixture->fileSystem, m_fixture->clock, m_fixture->dialogs);
    window.ui().Drive1->setCurrentIndex(1);
    QCOMPARE(window.ui().Dir1->folder(), drive.path());
    QCOMPARE(window.ui().File1->entry(0).displayName, QStringLiteral("racine.txt"));
    // Once the working folder is inside the drive, leaving and choosing the drive again opens
    // travail instead.
    m_fixture->fileSystem.scriptedCurrentFolder = drive.filePath("travail");
    window.ui().Drive1->setCurrentIndex(0);
    window.ui().Drive1->setCurrentIndex(1);
    QCOMPARE(window.ui().Dir1->folder(), drive.filePath("travail"));
}

void TestBrowsing::droppingDownShowsNewVolumes()
{
    TempFolder stick;
    m_fixture->fileSystem.scriptedVolumes = {{"/", QString(), true}};
    Form1 window(m_fixture->fileSystem, m_fixture->clock, m_fixture->dialogs);
    // Kept to show that refreshing the volumes does not move the open folder.
    const QByteArray open = window.ui().Dir1->folder();
    // The stick is added only after the window was built.
    m_fixture->fileSystem.scriptedVolumes.append({stick.path(), QStringLiteral("CLE"), true});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Dropping the list down and closing it brings in the new volume: the count goes to 2 while
    // the index and folder stay.
    window.ui().Drive1->showPopup();
    window.ui().Drive1->hidePopup();
    QCOMPARE(window.ui().Drive1->count(), 2);
    QCOMPARE(window.ui().Drive1->driveIndex(), 0);
    QCOMPARE(window.ui().Dir1->folder(), open);
}

QTEST_MAIN(TestBrowsing)
#include "test_browsing.moc"
