// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/statustexts.h"
#include "features/browse/hiddenfilesdisplay.h"
#include "features/browse/selection.h"
#include "support/mainwindowfixture.h"
#include "widgets/filelist.h"
#include "widgets/mainmenus.h"
#include "widgets/maintoolbar.h"
#include "widgets/picturebox.h"
#include "widgets/statuspanels.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

// Each slot runs on a fresh window fixture and an empty temporary folder made by init and dropped
// by cleanup. Files are created first, the folder is opened, and rows are then clicked the way a
// user would. The checks read the rename boxes, the attribute boxes, the selection flags in the
// window state and the status panels.
class TestSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void singleFileFillsNameBoxes_data();
    void singleFileFillsNameBoxes();
    void severalFilesClearSingleFileDetails();
    void attributeBoxes_data();
    void attributeBoxes();
    void keyboardAndCtrlClickDescribeCurrentEntry();
    void selectAllRunsDetailsOnce();
    void largeFiguresShownWhole();
    void panelTextsNeverCut_data();
    void panelTextsNeverCut();
    void selectAllOnEmptyListDoesNothing();
    void deselectKeepsTotals();
    void vanishedFileReportsAndKeepsWhatWasWritten();
    void previewDrawsPictureCentred();
    void previewOfNonPictureReportsError();
    void hiddenDisplayToggles();

private:
    // Reads through m_fixture, so it is only usable between init and cleanup.
    MainWindowControls &ui() { return m_fixture->window->ui(); }
    WindowState &state() { return m_fixture->window->state(); }
    // Clicks the centre of the row's first cell. Shift or Ctrl in modifiers extend or toggle the
    // selection as the list's own mouse handling decides.
    void click(int row, Qt::KeyboardModifiers modifiers = {});
    // Holds the window and the fakes the tests read: fileSystem counters, the unlistable folder
    // and recorded dialog messages.
    std::unique_ptr<MainWindowFixture> m_fixture;
    // Where every test creates its files before calling open.
    std::unique_ptr<TempFolder> m_folder;
};

void TestSelection::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_folder = std::make_unique<TempFolder>();
    m_fixture->window->show();
    // Clicks and geometry checks need the list laid out on screen. Otherwise visualRect can be
    // empty and the click lands nowhere.
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
}

void TestSelection::cleanup()
{
    // The window goes first, then the folder it may still be showing.
    m_fixture.reset();
    m_folder.reset();
}

void TestSelection::click(int row, Qt::KeyboardModifiers modifiers)
{
    FileList *list = ui().fileList;
    // Item views take mouse events on their viewport, so the click position is in viewport
    // coordinates.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
}

void TestSelection::singleFileFillsNameBoxes_data()
{
    // The name box gets the text before the first dot. The extension box gets at most three
    // characters after it, counted as QString characters and not bytes.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("newNameText");
    QTest::addColumn<QString>("newExtensionText");
    // "rapport.final.doc" splits at its first dot: "rapport" and the first three characters of
    // "final.doc", that is "fin".
    QTest::newRow("first dot, three characters") << QByteArray("rapport.final.doc") << "rapport"
                                                 << "fin";
    QTest::newRow("no dot") << QByteArray("lisezmoi") << "lisezmoi"
                            << "";
    // "jpég" cut to three characters gives "jpé", even though é takes two UTF-8 bytes.
    QTest::newRow("accented") << QByteArray("été.jpég") << "été"
                              << "jpé";
}

void TestSelection::singleFileFillsNameBoxes()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, newNameText);
    QFETCH(QString, newExtensionText);
    QVERIFY(m_folder->makeFile(name, 12));
    // A second file of another size makes the totals prove that only the clicked entry is counted:
    // 12 bytes selected, not 42.
    QVERIFY(m_folder->makeFile("zz.txt", 30));
    m_fixture->open(m_folder->path());
    // The row is looked up by name because the sort order, not creation order, decides where the
    // file lands.
    click(m_fixture->listedNames().indexOf(QString::fromUtf8(name)));
    QCOMPARE(ui().newNameText->text(), newNameText);
    QCOMPARE(ui().newExtensionText->text(), newExtensionText);
    // With a single selection the first-number box stays empty. With several it shows "1", as the
    // next test checks.
    QVERIFY(ui().firstNumberText->text().isEmpty());
    QVERIFY(state().anySelected);
    QVERIFY(state().oneSelected);
    QCOMPARE(m_fixture->panel(3), QStringLiteral("Select. : 12 Octet(s)"));
    QCOMPARE(m_fixture->panel(4), QStringLiteral("1 sur 2 fichiers "));
    // Panel 5 holds the single entry's last-write text.
    QVERIFY(!m_fixture->panel(5).isEmpty());
}

void TestSelection::severalFilesClearSingleFileDetails()
{
    // Sizes 1, 2 and 4 give every subset a different sum, so the total shows exactly which files
    // were counted.
    QVERIFY(m_folder->makeFile("a.txt", 1));
    QVERIFY(m_folder->makeFile("b.txt", 2));
    QVERIFY(m_folder->makeFile("c.txt", 4));
    m_fixture->open(m_folder->path());
    click(0);
    // Shift+click from row 0 to row 2 selects all three: 1 + 2 + 4 = 7 bytes.
    click(2, Qt::ShiftModifier);
    QCOMPARE(ui().newNameText->text(), QString());
    QCOMPARE(ui().newExtensionText->text(), QString());
    QCOMPARE(ui().firstNumberText->text(), QStringLiteral("1"));
    // Panel 5 and the attribute boxes describe one file only, so they are cleared for several.
    QCOMPARE(m_fixture->panel(5), QString());
    for (QCheckBox *box :
         {ui().hiddenBox, ui().archiveBox, ui().readOnlyBox, ui().normalBox, ui().systemBox})
        QVERIFY(!box->isChecked());
    QVERIFY(state().anySelected);
    QVERIFY(!state().oneSelected);
    QCOMPARE(m_fixture->panel(3), QStringLiteral("Select. : 7 Octet(s)"));
    QCOMPARE(m_fixture->panel(4), QStringLiteral("3 sur 3 fichiers "));
}

void TestSelection::attributeBoxes_data()
{
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<bool>("readOnly");
    // Each ticked box adds its 1-based place in the order hidden, archive, read-only, normal,
    // system (the boxes array below). "4" means only the normal box; "1235" means all but normal.
    QTest::addColumn<QString>("ticked"); // Check numbers
    QTest::newRow("none") << 0u << false << "4";
    // The read-only box follows the file's mode (chmod 0444 below), not the stored value.
    QTest::newRow("read-only from the write bits") << 0u << true << "3";
    QTest::newRow("archive") << 0x20u << false << "2";
    QTest::newRow("hidden system archive read-only") << 0x26u << true << "1235";
    // A bit outside the known ones ticks nothing of its own and leaves the file counted as normal.
    QTest::newRow("unknown bit masked off") << 0x80u << false << "4";
}

void TestSelection::attributeBoxes()
{
    QFETCH(quint32, stored);
    QFETCH(bool, readOnly);
    QFETCH(QString, ticked);
    QVERIFY(m_folder->makeFile("f.txt", 1));
    // Stored values are written only when nonzero. A file system without user extended attributes
    // skips the row instead of failing it.
    if (stored != 0 && !m_folder->setStoredAttributes("f.txt", stored))
        QSKIP("this file system keeps no user extended attributes");
    if (readOnly)
        QCOMPARE(::chmod(m_folder->filePath("f.txt").constData(), 0444), 0);
    // With bit 2 stored, the file is left out of the list unless hidden files are shown. Without
    // the toggle, row 0 would not exist.
    if (stored & 2)
        m_fixture->window->hiddenFiles().toggleHiddenFiles();
    const QDateTime written(QDate(2001, 12, 28), QTime(22, 48, 38));
    // A fixed last-write time makes panel 5 comparable with the text StatusTexts builds for the
    // same time.
    QVERIFY(m_folder->setLastWrite("f.txt", written));
    m_fixture->open(m_folder->path());
    click(0);
    QString actual;
    QCheckBox *boxes[] = {ui().hiddenBox, ui().archiveBox, ui().readOnlyBox, ui().normalBox,
                          ui().systemBox};
    // Appends the places of ticked boxes in order, so the string can be compared directly with the
    // data column.
    for (int i = 0; i < 5; ++i)
        if (boxes[i]->isChecked())
            actual += QString::number(i + 1);
    QCOMPARE(actual, ticked);
    QCOMPARE(m_fixture->panel(5), StatusTexts::fileDateTime(written, QLocale::system()));
    // The date is shown whole in its panel.
    m_fixture->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
    const auto *panel5 = ui().statusBar->findChild<QLabel *>(QStringLiteral("Panel5"));
    // QTRY_VERIFY retries until the layout settles. The text fits when the label's content width
    // is at least the text's pixel advance.
    QTRY_VERIFY(panel5->contentsRect().width() >=
                panel5->fontMetrics().horizontalAdvance(panel5->text()));
}

void TestSelection::keyboardAndCtrlClickDescribeCurrentEntry()
{
    QVERIFY(m_folder->makeFile("a.txt", 1));
    QVERIFY(m_folder->makeFile("b.doc", 2));
    m_fixture->open(m_folder->path());
    click(0);
    // Moving the current row with the keyboard also refreshes the boxes, which now describe b.doc.
    QTest::keyClick(ui().fileList, Qt::Key_Down);
    QCOMPARE(ui().newNameText->text(), QStringLiteral("b"));
    QCOMPARE(ui().newExtensionText->text(), QStringLiteral("doc"));
    // Ctrl+click adds a, then takes b away: the boxes describe the current entry b.
    click(0, Qt::ControlModifier);
    click(1, Qt::ControlModifier);
    // After the two Ctrl+clicks the selection went from {b} to {a, b} to {a}, hence one of two.
    QCOMPARE(m_fixture->panel(4), QStringLiteral("1 sur 2 fichiers "));
    QCOMPARE(ui().newNameText->text(), QStringLiteral("b"));
    click(0, Qt::ControlModifier);
    QCOMPARE(m_fixture->panel(4), QStringLiteral("0 sur 2 fichiers "));
    // The last Ctrl+click empties the selection, so 0 of 2 are selected.
    QVERIFY(!state().anySelected);
    QVERIFY(state().oneSelected); // left as it was when nothing is selected
}

void TestSelection::selectAllRunsDetailsOnce()
{
    // 500 one-byte files are enough for per-row work to show up in the counters.
    for (int i = 0; i < 500; ++i)
        QVERIFY(m_folder->makeFile("f" + QByteArray::number(i), 1));
    m_fixture->open(m_folder->path());
    // Reset after open, so only the work triggered by Select all is counted.
    m_fixture->fileSystem.totalSizeCalls = 0;
    QTest::mouseClick(ui().selectAllButton, Qt::LeftButton);
    // The selection total is computed once for the whole selection, not once per row; the details
    // also run only once.
    QCOMPARE(m_fixture->fileSystem.totalSizeCalls, 1);
    QCOMPARE(m_fixture->window->state().detailsOnClick, 1);
    QCOMPARE(m_fixture->panel(4), QStringLiteral("500 sur 500 fichiers "));
    // 500 files of 1 byte each give 500 bytes.
    QCOMPARE(m_fixture->panel(3), QStringLiteral("Select. : 500 Octet(s)"));
}

void TestSelection::largeFiguresShownWhole()
{
    // 12,345 files, one of them a 15 GiB sparse file: the widest figures the panels hold.
    for (int i = 0; i < 12344; ++i)
        QVERIFY(m_folder->makeFile("f" + QByteArray::number(i)));
    const QByteArray big = m_folder->filePath("zz-big.img");
    QFile sparse(QString::fromUtf8(big));
    // resize extends the file without writing its bytes. The && skips the resize when the open
    // fails.
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(16106127483));
    sparse.close();
    m_fixture->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fixture->window.get()));
    m_fixture->open(m_folder->path());
    // Selection goes straight through the selection object rather than the button.
    m_fixture->window->fileSelection().selectAll();
    QCOMPARE(m_fixture->panel(3), QStringLiteral("Select. : 16106127483 Octet(s)"));
    QCOMPARE(m_fixture->panel(4), QStringLiteral("12345 sur 12345 fichiers "));
    // For each of panels 1 to 5: the text fits, the tooltip repeats it, and the label ends inside
    // the status bar.
    for (int number = 1; number <= 5; ++number) {
        const auto *panel =
            ui().statusBar->findChild<QLabel *>(QStringLiteral("Panel%1").arg(number));
        QTRY_VERIFY2(panel->contentsRect().width() >=
                         panel->fontMetrics().horizontalAdvance(panel->text()),
                     qPrintable(panel->text()));
        QCOMPARE(panel->toolTip(), panel->text());
        QVERIFY(panel->geometry().right() < ui().statusBar->width());
    }
}

void TestSelection::panelTextsNeverCut_data()
{
    // One text per panel, from panel 1 to panel 5; empty strings leave a panel blank. barWidth
    // fixes the bar's total width.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("barWidth");
    QTest::newRow("room to spare")
        << QStringList{"12345 fichier(s)", "Select. : 16106127483 Octet(s)", "",
                       "12345 sur 12345 fichiers ", ""}
        << 900;
    // At 600 pixels all five panels carry long texts, so their widths have to share the bar.
    QTest::newRow("every panel long")
        << QStringList{"12345 fichier(s)", "Taille : 16106127483 Octet(s)",
                       "Select. : 16106127483 Octet(s)", "12345 sur 12345 fichiers ",
                       "31/12/2026 23:59:59"}
        << 600;
}

void TestSelection::panelTextsNeverCut()
{
    QFETCH(QStringList, texts);
    QFETCH(int, barWidth);
    // Designed far too narrow for these figures, as the window's panels are for the largest.
    StatusPanels bar({40, 60, 60, 50, 50});
    bar.setFixedWidth(barWidth);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Panels are numbered from 1, so text i - 1 goes to panel i.
    for (int number = 1; number <= texts.size(); ++number)
        bar.setPanelText(number, texts.at(number - 1));
    for (int number = 1; number <= texts.size(); ++number) {
        const auto *panel = bar.findChild<QLabel *>(QStringLiteral("Panel%1").arg(number));
        QTRY_VERIFY2(panel->contentsRect().width() >=
                         panel->fontMetrics().horizontalAdvance(panel->text()),
                     qPrintable(panel->text()));
        // Retried like the width check, since the panels are placed only after the texts change
        // their sizes.
        QTRY_VERIFY2(panel->geometry().right() < bar.width(), qPrintable(panel->text()));
        QCOMPARE(panel->toolTip(), panel->text());
    }
}

void TestSelection::selectAllOnEmptyListDoesNothing()
{
    // The folder is empty, so Select all has nothing to select.
    m_fixture->open(m_folder->path());
    m_fixture->fileSystem.totalSizeCalls = 0;
    QTest::mouseClick(ui().selectAllButton, Qt::LeftButton);
    // No size is computed, panel 4 stays blank and no dialog appears.
    QCOMPARE(m_fixture->fileSystem.totalSizeCalls, 0);
    QCOMPARE(m_fixture->panel(4), QString());
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

// Deselect re-reads the list but keeps the totals from the opening: the list grows to 2 entries
// while panel 1 still counts 1 file, and the selection panel and flags are cleared.
void TestSelection::deselectKeepsTotals()
{
    QVERIFY(m_folder->makeFile("a.txt", 5));
    m_fixture->open(m_folder->path());
    click(0);
    QVERIFY(m_folder->makeFile("b.txt", 5)); // appears on the re-read, not in the totals
    QTest::mouseClick(ui().deselectButton, Qt::LeftButton);
    QCOMPARE(ui().fileList->selectedCountFast(), 0);
    QCOMPARE(ui().fileList->count(), 2);
    QCOMPARE(m_fixture->panel(1), QStringLiteral("1 fichier(s)"));
    QCOMPARE(m_fixture->panel(3), QString());
    QVERIFY(!state().anySelected);
    QVERIFY(!state().oneSelected);
    QVERIFY(ui().firstNumberText->text().isEmpty());
}

void TestSelection::vanishedFileReportsAndKeepsWhatWasWritten()
{
    QVERIFY(m_folder->makeFile("part.txt", 5));
    m_fixture->open(m_folder->path());
    // The file is removed after listing, so the click finds a row whose file is gone.
    QVERIFY(QFile::remove(QString::fromUtf8(m_folder->filePath("part.txt"))));
    click(0);
    // Exactly one message box reports it, with the window's title.
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QCOMPARE(m_fixture->dialogs.messages.first().text, QStringLiteral("Fichier introuvable"));
    QCOMPARE(m_fixture->dialogs.messages.first().title, QStringLiteral("Kalmero"));
    QCOMPARE(ui().newNameText->text(), QStringLiteral("part")); // written before the error
    // No override cursor is left set once the error is reported.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSelection::previewDrawsPictureCentred()
{
    // A 20 by 10 blue picture, saved once as BMP and once as JPG with an upper-case extension.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(QString::fromUtf8(m_folder->filePath("petit.bmp")), "BMP"));
    QVERIFY(picture.save(QString::fromUtf8(m_folder->filePath("photo.JPG")), "JPG"));
    m_fixture->open(m_folder->path());
    // Both rows are previewed in turn. JPG is lossy, so colours are compared against thresholds,
    // not exact values.
    for (int row = 0; row < 2; ++row) {
        click(row);
        QVERIFY(ui().previewBox->hasDrawing());
        const QImage drawn = ui().previewBox->drawing().toImage();
        const QPoint centre(drawn.width() / 2, drawn.height() / 2);
        // The centre of the drawing lands on the picture.
        QVERIFY(qBlue(drawn.pixel(centre)) > 200);
        QVERIFY(qRed(drawn.pixel(2, 2)) > 200); // the margin keeps the background
    }
    // With preview turned off, a click draws nothing and shows no message.
    ui().previewEnabled->setChecked(false);
    click(0);
    QVERIFY(!ui().previewBox->hasDrawing());
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestSelection::previewOfNonPictureReportsError()
{
    // The content is not a picture, whatever its extension says.
    QVERIFY(m_folder->makeFileWithContent("faux.gif", "pas une image"));
    m_fixture->open(m_folder->path());
    click(0);
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QCOMPARE(m_fixture->dialogs.messages.first().text, QStringLiteral("Image non valide"));
    QCOMPARE(m_fixture->dialogs.messages.first().icon, MessageIcon::Exclamation);
    // The selection is still counted even though the preview failed.
    QCOMPARE(m_fixture->panel(4), QStringLiteral("1 sur 1 fichiers "));
    QVERIFY(!ui().previewBox->hasDrawing());
}

void TestSelection::hiddenDisplayToggles()
{
    // Sizes 10, 5 and 3: all three listed give 18 bytes.
    QVERIFY(m_folder->makeFile("vu.txt", 10));
    QVERIFY(m_folder->makeFile(".cache", 5));
    QVERIFY(m_folder->makeFile("ro-cache", 3));
    QCOMPARE(::chmod(m_folder->filePath("ro-cache").constData(), 0444), 0);
    // Stored attributes are written only if the file system keeps them. When they are, ro-cache is
    // hidden too.
    const bool xattrs = m_folder->setStoredAttributes("ro-cache", 0x06);
    m_fixture->open(m_folder->path());
    // .cache is always hidden from the count. ro-cache adds to it only when its attributes could
    // not be stored: "1" file shown if they were stored, "2" otherwise.
    const QString shown = xattrs ? "1" : "2";
    QCOMPARE(m_fixture->panel(1), shown + " fichier(s)");
    click(0);
    QVERIFY(state().oneSelected);
    // The menu entry and the toolbar button are two controls for the same setting.
    QAction *entry = m_fixture->window->menus().action(QStringLiteral("caché"));
    QToolButton *button = ui().toolbar->button(QStringLiteral("cache"));
    QVERIFY(!entry->isChecked() && !button->isChecked());
    // Clicking the button checks both controls, lists all 3 files and clears the selection.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(entry->isChecked() && button->isChecked());
    QCOMPARE(m_fixture->panel(1), QStringLiteral("3 fichier(s)"));
    QCOMPARE(m_fixture->panel(2), QStringLiteral("Taille : 18 Octet(s)"));
    QVERIFY(!state().anySelected);
    QVERIFY(state().oneSelected); // toggleHiddenFiles leaves it
    QCOMPARE(m_fixture->window->state().visitIndex, 3);
    // Triggering the menu entry unchecks both controls and restores the first count.
    entry->trigger();
    QVERIFY(!entry->isChecked() && !button->isChecked());
    QCOMPARE(m_fixture->panel(1), shown + " fichier(s)");
}

QTEST_MAIN(TestSelection)
#include "test_selection.moc"
