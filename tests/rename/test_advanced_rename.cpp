// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/renameoutcome.h"
#include "features/rename/advancedrename.h"
#include "features/rename/advancedrenaming.h"
#include "platform/filesystem.h"
#include "platform/linux/tags/mediatagreader.h"
#include "renametestwindow.h"
#include "shownbatchrows.h"
#include "support/mediafixtures.h"
#include "widgets/mainmenus.h"
#include "widgets/renamebatchmodel.h"
#include "widgets/renamebatchpanel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Names = QList<QByteArray>;

// The real reader, held back on every photo or music request until let go: the window must go
// on answering meanwhile.
class HeldReader : public TagReader
{
public:
    // Polls every 5 ms while the request asks for photo or music tags and the flag is still down,
    // then hands the call to the real reader. Because this sleeps, a window that read tags on its
    // own thread would freeze here, which is what tagsReadOffTheWindowsThread checks.
    MediaTags read(const QByteArray &path, const TagRequest &request) const override
    {
        while ((request.photo || request.music) && !released.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_reader.read(path, request);
    }
    // Stamps go straight to the real reader and are never held: only tag reads wait for the
    // release.
    bool stamp(const QByteArray &path, FileStamp *stamp) const override
    {
        return m_reader.stamp(path, stamp);
    }
    // Atomic because it is set on the test's thread while a reading thread polls it in read().
    std::atomic<bool> released{false};

private:
    MediaTagReader m_reader;
};

} // namespace

// Each test gets a fresh window from init() and loses it in cleanup(); only the configuration
// folder and the two readers last for the whole run.
class TestAdvancedRename : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTheActionsMenu();
    void tableFollowsTheBoxes_data();
    void tableFollowsTheBoxes();
    void faultDisablesApply_data();
    void faultDisablesApply();
    void applyRenamesAndLeavesRefusedRows();
    void closeChangesNothing();
    void tagsReadOffTheWindowsThread();
    void longBatchPlayedWhileItIsMade_data();
    void longBatchPlayedWhileItIsMade();

private:
    MainWindowControls &ui() { return m_window->ui(); }
    // dialog() is null whenever no advanced renaming window is open, so callers test it before
    // use.
    AdvancedRenaming &renaming() { return m_window->window->advancedRenaming(); }
    AdvancedRename *dialog() { return renaming().window(); }
    // Each file is made holding its own name as content; returns false at the first file that
    // cannot be made.
    bool makeFiles(const Names &names);
    // Opens the window on every file, its tags read.
    bool openOnAll(const Names &names);
    // Types as a user would, key by key, so the boxes' own change handling runs.
    static void typeInto(QWidget *box, const QString &text);
    // The shown rows, each as "current > new : status".
    QStringList shownRows();

    // Kept for the whole test case: the saved templates must survive from one window to the next.
    QTemporaryDir m_config;
    MediaTagReader m_reader;
    // Shared by all tests but installed only by tagsReadOffTheWindowsThread; its flag therefore
    // carries over between tests and is reset there.
    HeldReader m_heldReader;
    std::unique_ptr<RenameTestWindow> m_window;
};

void TestAdvancedRename::initTestCase()
{
    // The last templates are kept in the user's configuration: never the real one.
    QVERIFY(m_config.isValid());
    // Set before any window exists, so that every template the windows save lands in the temporary
    // folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestAdvancedRename::init()
{
    m_window = std::make_unique<RenameTestWindow>();
    // The unheld real reader by default, so tag reads in most tests finish on their own.
    m_window->window->setTagReader(&m_reader);
    ui().previewEnabled->setChecked(false);
}

void TestAdvancedRename::cleanup()
{
    // Released before the window goes: a reading thread still held in read() would otherwise never
    // return while the window is torn down.
    m_heldReader.released = true;
    m_window.reset();
}

bool TestAdvancedRename::makeFiles(const Names &names)
{
    // With the name as content, contentOf() can later tell which original file ended up under a
    // new name.
    for (const QByteArray &name : names)
        if (!m_window->files.makeFileWithContent(name, name))
            return false;
    return true;
}

bool TestAdvancedRename::openOnAll(const Names &names)
{
    // Fails if any name is not in the list, if the command opens no window, or if the tags are
    // still being read after 10 seconds.
    m_window->openFiles();
    if (!m_window->select(names))
        return false;
    m_window->window->commands().run(QStringLiteral("advancedRename"));
    if (!dialog())
        return false;
    // Waiting here lets the tests read finished rows at once, unless they hold the reader on
    // purpose.
    return QTest::qWaitFor([this] { return !renaming().isReading(); }, 10000);
}

void TestAdvancedRename::typeInto(QWidget *box, const QString &text)
{
    // Finds the line edit that takes the keys: the box itself, a combo box's editor, or the line
    // edit inside a spin box.
    auto *line = qobject_cast<QLineEdit *>(box);
    if (auto *combo = qobject_cast<QComboBox *>(box))
        line = combo->lineEdit();
    else if (auto *spin = qobject_cast<QSpinBox *>(box))
        line = spin->findChild<QLineEdit *>();
    // Selecting all and deleting first makes the typed text replace what the box held instead of
    // being added to it.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
}

QStringList TestAdvancedRename::shownRows()
{
    // A null panel gives an empty list, so QTRY_COMPARE keeps polling until the window exists and
    // has rows.
    return shownBatchRows(dialog() ? dialog()->panel : nullptr);
}

void TestAdvancedRename::opensFromTheActionsMenu()
{
    QVERIFY(makeFiles({"a.txt", "b.txt"}));
    m_window->openFiles();
    // The action is looked up by its key in the menus, then checked for its shown text, shortcut
    // and place in the action menu.
    QAction *entry = m_window->window->menus().action(QStringLiteral("renavance"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Renommage a&vancé…"));
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    QVERIFY(m_window->window->menus().menu(QStringLiteral("action"))->actions().contains(entry));
    // Nothing selected: refused as every change run refuses it.
    entry->trigger();
    QVERIFY(!dialog());
    // The refusal is one message through the test dialogs, and no window is opened.
    QCOMPARE(m_window->dialogs.messages.size(), 1);
    QVERIFY(m_window->select({"a.txt", "b.txt"}));
    entry->trigger();
    // Non-modal: the main window stays usable while it is open.
    QVERIFY(dialog() && dialog()->isVisible() && !dialog()->isModal());
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Renommage avancé"));
    QCOMPARE(dialog()->nameBox->currentText(), QStringLiteral("[nom]"));
    QCOMPARE(dialog()->extensionBox->currentText(), QStringLiteral("[ext]"));
    QCOMPARE(dialog()->forbiddenText->text(), QStringLiteral("_"));
    // QTRY because the rows are filled after the window shows; with the default templates every
    // name is kept.
    QTRY_COMPARE(shownRows(),
                 (QStringList{"a.txt > a.txt : inchangé", "b.txt > b.txt : inchangé"}));
    // Nothing would change, so there is nothing to apply.
    QVERIFY(!dialog()->applyButton->isEnabled());
    // Every box can be reached by its caption's key and is named for a screen reader.
    for (QWidget *box : dialog()->findChildren<QWidget *>()) {
        // Only input boxes are checked; labels, buttons and other widgets are skipped.
        if (!qobject_cast<QLineEdit *>(box) && !qobject_cast<QComboBox *>(box) &&
            !qobject_cast<QSpinBox *>(box) && !qobject_cast<QCheckBox *>(box))
            continue;
        // The line edit inside a combo or spin box is skipped: the outer box carries the name.
        if (qobject_cast<QLineEdit *>(box) && box->parentWidget() &&
            (qobject_cast<QComboBox *>(box->parentWidget()) ||
             qobject_cast<QSpinBox *>(box->parentWidget())))
            continue;
        const auto *check = qobject_cast<QCheckBox *>(box);
        // A check box is reached through the & in its own text; every other box must carry an
        // accessible name. The box's object name is printed on failure.
        QVERIFY2(check ? check->text().contains(u'&') : !box->accessibleName().isEmpty(),
                 qPrintable(box->objectName()));
    }
}

// Typed into the real boxes, one key at a time: the table follows once the keys stop.
void TestAdvancedRename::tableFollowsTheBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QStringList>("rows");
    const QString nom = QStringLiteral("[nom]"), ext = QStringLiteral("[ext]");
    // Three digits pad the counter: row 1 gives 001, row 2 gives 002.
    QTest::newRow("counter with zeros")
        << "Vacances_[n]" << ext << ""
        << "" << false << "3"
        << QStringList{"alpha.txt > Vacances_001.txt : ok", "beta.TXT > Vacances_002.TXT : ok"};
    QTest::newRow("upper name, lower extension")
        << "[majuscules:[nom]]"
        << "[minuscules:[ext]]"
        << ""
        << "" << false << "1"
        << QStringList{"alpha.txt > ALPHA.txt : ok", "beta.TXT > BETA.txt : ok"};
    // An empty extension template gives names with no dot; [nom:1-2] keeps characters 1 to 2, so
    // "alpha" gives "al".
    QTest::newRow("no extension") << "[nom:1-2]"
                                  << ""
                                  << ""
                                  << "" << false << "1"
                                  << QStringList{"alpha.txt > al : ok", "beta.TXT > be : ok"};
    // Plain text replacement hits every match: "alpha" becomes "olpho".
    QTest::newRow("find and replace")
        << nom << ext << "a"
        << "o" << false << "1"
        << QStringList{"alpha.txt > olpho.txt : ok", "beta.TXT > beto.TXT : ok"};
    // With groups, "alpha" splits into "a" and "lpha", and "\2-\1" gives "lpha-a".
    QTest::newRow("expression with groups")
        << nom << ext << "^(\\w)(\\w*)$"
        << "\\2-\\1" << true << "1"
        << QStringList{"alpha.txt > lpha-a.txt : ok", "beta.TXT > eta-b.TXT : ok"};
    // A literal extension also lowers beta.TXT to x.txt; the second row then collides with the
    // first.
    QTest::newRow("same name twice")
        << "x"
        << "txt"
        << ""
        << "" << false << "1"
        << QStringList{"alpha.txt > x.txt : ok", "beta.TXT > x.txt : en double"};
}

void TestAdvancedRename::tableFollowsTheBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, regex);
    QFETCH(QString, digits);
    QFETCH(QStringList, rows);
    QVERIFY(makeFiles({"alpha.txt", "beta.TXT"}));
    QVERIFY(openOnAll({"alpha.txt", "beta.TXT"}));
    // The expression box is set before any text is typed.
    dialog()->regexBox->setChecked(regex);
    typeInto(dialog()->digitsBox, digits);
    typeInto(dialog()->nameBox, name);
    typeInto(dialog()->extensionBox, extension);
    typeInto(dialog()->findText, find);
    typeInto(dialog()->replaceText, replace);
    // QTRY because the table follows only after the typing stops.
    QTRY_COMPARE(shownRows(), rows);
    // Apply is enabled when the first row is ok, even in the duplicate case where a later row is
    // refused.
    QCOMPARE(dialog()->applyButton->isEnabled(), rows.first().endsWith(QStringLiteral(": ok")));
    // Typing never touches the disk.
    QCOMPARE(m_window->namesOnDisk(), (Names{"alpha.txt", "beta.TXT"}));
}

void TestAdvancedRename::faultDisablesApply_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("faultBox");
    // The last column is the object name of the label that must show the fault.
    QTest::newRow("unknown token") << "[nom]_[inconnu]"
                                   << "[ext]"
                                   << ""
                                   << "nameFault";
    QTest::newRow("unclosed bracket") << "[nom"
                                      << "[ext]"
                                      << ""
                                      << "nameFault";
    QTest::newRow("unknown in the extension") << "[nom]"
                                              << "[extension]"
                                              << ""
                                              << "extensionFault";
    QTest::newRow("invalid expression") << "[nom]"
                                        << "[ext]"
                                        << "(a"
                                        << "findFault";
}

void TestAdvancedRename::faultDisablesApply()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, find);
    QFETCH(QString, faultBox);
    QVERIFY(makeFiles({"a.txt"}));
    QVERIFY(openOnAll({"a.txt"}));
    // Regular expressions on, so "(a" is parsed as an expression and refused.
    dialog()->regexBox->setChecked(true);
    // A valid template first, so that Apply is known enabled and its later disabling comes from
    // the fault alone.
    typeInto(dialog()->nameBox, QStringLiteral("b"));
    QTRY_VERIFY(dialog()->applyButton->isEnabled());
    typeInto(dialog()->nameBox, name);
    typeInto(dialog()->extensionBox, extension);
    typeInto(dialog()->findText, find);
    // The fault label is found by its object name.
    const QLabel *fault = dialog()->findChild<QLabel *>(faultBox);
    QVERIFY(fault);
    QTRY_VERIFY(!fault->text().isEmpty());
    QVERIFY(!dialog()->applyButton->isEnabled());
    // French, with where the fault is.
    QVERIFY2(fault->text().contains(QStringLiteral("position")) ||
                 fault->text().contains(QStringLiteral("caractère")),
             qPrintable(fault->text()));
    // A click on the disabled button renames nothing.
    QTest::mouseClick(dialog()->applyButton, Qt::LeftButton);
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt"}));
    // Put right, the fault goes and Appliquer comes back.
    typeInto(dialog()->nameBox, QStringLiteral("b"));
    typeInto(dialog()->extensionBox, QStringLiteral("[ext]"));
    typeInto(dialog()->findText, QString());
    QTRY_VERIFY(dialog()->applyButton->isEnabled());
    QVERIFY(fault->text().isEmpty());
}

// Real pictures: one with a date taken, one without; the second keeps its name, the run renames
// the first, and the template is offered the next time.
void TestAdvancedRename::applyRenamesAndLeavesRefusedRows()
{
    // One picture carries a date taken, one carries none, and a third is a short file that is not
    // a whole picture.
    const QByteArray dated = m_window->files.filePath("dated.jpg");
    QVERIFY(MediaFixtures::writeFile(dated, MediaFixtures::plainJpeg()));
    QVERIFY(
        MediaFixtures::tagPicture(dated, {{"Exif.Photo.DateTimeOriginal", "2024:07:14 18:30:05"}}));
    QVERIFY(MediaFixtures::writeFile(m_window->files.filePath("undated.jpg"),
                                     MediaFixtures::plainJpeg()));
    QVERIFY(MediaFixtures::writeFile(m_window->files.filePath("broken.jpg"),
                                     QByteArray("\xff\xd8\xff\xe1garbage", 12)));
    // In sorted order, so broken.jpg is row 0, dated.jpg row 1 and undated.jpg row 2.
    const Names names{"broken.jpg", "dated.jpg", "undated.jpg"};
    QVERIFY(openOnAll(names));
    const QString used = QStringLiteral("[prise:AAAA-MM-JJ_hhmmss]_[n]");
    typeInto(dialog()->nameBox, used);
    typeInto(dialog()->digitsBox, QStringLiteral("3"));
    // The counter follows the row position, not the count of renamed rows: dated.jpg is row 2 of 3
    // and gets 002 even though row 1 is refused.
    QTRY_VERIFY(!renaming().isReading() &&
                shownRows().value(1) ==
                    QStringLiteral("dated.jpg > 2024-07-14_183005_002.jpg : ok"));
    const QStringList rows = shownRows();
    // A refused row shows an empty new name, hence the two spaces.
    QCOMPARE(rows.value(2), QStringLiteral("undated.jpg >  : pas de date de prise de vue"));
    // The file that cannot be read may be refused for either reason; both are accepted.
    QVERIFY2(rows.value(0) == QStringLiteral("broken.jpg >  : métadonnées illisibles") ||
                 rows.value(0) == QStringLiteral("broken.jpg >  : pas de date de prise de vue"),
             qPrintable(rows.value(0)));
    QVERIFY(dialog()->panel->summaryLabel->text().contains(QStringLiteral("1 renommé")));
    QTest::mouseClick(dialog()->applyButton, Qt::LeftButton);
    // The window closes once the batch is applied.
    QTRY_VERIFY(!dialog());
    QCOMPARE(m_window->namesOnDisk(),
             (Names{"2024-07-14_183005_002.jpg", "broken.jpg", "undated.jpg"}));
    QVERIFY(m_window->dialogs.messages.isEmpty());
    // Journaled as every change run, the menu's entry offering it: undone, the rows left out
    // stay as they were.
    QVERIFY(m_window->window->menus().action(QStringLiteral("annuler"))->isEnabled());
    // Undo restores the renamed file, and the rows that were refused keep their names throughout.
    m_window->window->commands().run(QStringLiteral("undoLast"));
    QCOMPARE(m_window->namesOnDisk(), (Names{"broken.jpg", "dated.jpg", "undated.jpg"}));
    m_window->dialogs.messages.clear();
    // The template is offered first the next time: the new window reads it back from the
    // configuration.
    QVERIFY(m_window->select({"undated.jpg"}));
    m_window->window->commands().run(QStringLiteral("advancedRename"));
    QVERIFY(dialog());
    QCOMPARE(dialog()->nameBox->itemText(0), used);
    QCOMPARE(dialog()->extensionBox->itemText(0), QStringLiteral("[ext]"));
}

void TestAdvancedRename::closeChangesNothing()
{
    QVERIFY(makeFiles({"a.txt", "b.txt"}));
    QVERIFY(openOnAll({"a.txt", "b.txt"}));
    typeInto(dialog()->nameBox, QStringLiteral("z[n]"));
    QTRY_COMPARE(shownRows(), (QStringList{"a.txt > z1.txt : ok", "b.txt > z2.txt : ok"}));
    QTest::mouseClick(dialog()->closeButton, Qt::LeftButton);
    QTRY_VERIFY(!dialog());
    QCOMPARE(m_window->namesOnDisk(), (Names{"a.txt", "b.txt"}));
}

// While the tags are read, the window answers, says how far the reading is, shows the rows as
// waiting and runs nothing; then the names come.
void TestAdvancedRename::tagsReadOffTheWindowsThread()
{
    // The held reader is installed before the window opens, so the reads it starts block.
    m_window->window->setTagReader(&m_heldReader);
    // Reset because the previous test's cleanup left the shared flag up.
    m_heldReader.released = false;
    for (const QByteArray name : {"a.jpg", "b.jpg"})
        QVERIFY(
            MediaFixtures::writeFile(m_window->files.filePath(name), MediaFixtures::plainJpeg()));
    QVERIFY(openOnAll({"a.jpg", "b.jpg"}));
    // [appareil] needs the tags, so every row waits for them.
    typeInto(dialog()->nameBox, QStringLiteral("x[appareil][n]"));
    QTRY_VERIFY(renaming().isReading());
    QTRY_COMPARE(shownRows(), (QStringList{"a.jpg >  : métadonnées pas encore lues",
                                           "b.jpg >  : métadonnées pas encore lues"}));
    QVERIFY(dialog()->progressLabel->isVisible());
    QVERIFY(dialog()->progressLabel->text().startsWith(QStringLiteral("Lecture des métadonnées")));
    QVERIFY(!dialog()->applyButton->isEnabled());
    // Typing goes on while the reading waits.
    typeInto(dialog()->extensionBox, QStringLiteral("[majuscules:[ext]]"));
    QTRY_COMPARE(dialog()->extensionBox->currentText(), QStringLiteral("[majuscules:[ext]]"));
    // Letting the reader go: the waiting rows are now filled in.
    m_heldReader.released = true;
    // The extension typed during the wait is used: .jpg becomes .JPG.
    QTRY_COMPARE(shownRows(), (QStringList{"a.jpg > x1.JPG : ok", "b.jpg > x2.JPG : ok"}));
    QVERIFY(!dialog()->progressLabel->isVisible());
    QVERIFY(dialog()->applyButton->isEnabled());
}

void TestAdvancedRename::longBatchPlayedWhileItIsMade_data()
{
    QTest::addColumn<int>("takenRow");    // 0: no name is taken
    QTest::addColumn<QString>("summary"); // '~': the no-break space between digit groups
    // 2,600 files: each half is made on its own thread, a few hundred rows handed over at a time.
    QTest::newRow("stop on a hand-over of the first half")
        << 256
        << "2~600 fichiers : 255 renommés, 0 inchangé, 1 refusé, 2~344 non traités. Le traitement "
           "s'arrêtera à la ligne 256.";
    // Taken row 1301: 1300 rows renamed before it, 2600 − 1301 = 1299 not reached.
    QTest::newRow("stop on the first row of the second half")
        << 1301
        << "2~600 fichiers : 1~300 renommés, 0 inchangé, 1 refusé, 1~299 non traités. Le "
           "traitement s'arrêtera à la ligne 1~301.";
    QTest::newRow("no stop") << 0 << "2~600 fichiers : 2~600 renommés, 0 inchangé, 0 refusé";
}

// The rows are made on two threads and played on a third as soon as the rows before them are
// made: the table shows what the status function says of the whole batch.
void TestAdvancedRename::longBatchPlayedWhileItIsMade()
{
    QFETCH(int, takenRow);
    QFETCH(QString, summary);
    Names names;
    // Zero-padded names (f0000 to f2599) sort in number order, so row i of the batch is file i.
    for (int file = 0; file < 2600; ++file)
        names.append("f" + QByteArray::number(file).rightJustified(4, '0') + ".txt");
    // When a row is to be stopped, "Lot<row>.txt" is made as well, so that the new name of that
    // row is already taken.
    QVERIFY(makeFiles(takenRow > 0 ? names + Names{"Lot" + QByteArray::number(takenRow) + ".txt"}
                                   : names));
    // The names lie together in the sorted list: one range, as a user selects them.
    m_window->openFiles();
    // The contiguous range is checked before it is selected in one step.
    const int first = m_window->rowOf(names.constFirst());
    QCOMPARE(m_window->rowOf(names.constLast()), first + int(names.size()) - 1);
    QAbstractItemModel *list = ui().fileList->model();
    ui().fileList->selectionModel()->select(
        QItemSelection(list->index(first, 0), list->index(first + int(names.size()) - 1, 0)),
        QItemSelectionModel::ClearAndSelect);
    m_window->window->commands().run(QStringLiteral("advancedRename"));
    QVERIFY(dialog());
    QTRY_VERIFY(!renaming().isReading());
    // The template is set directly and refresh() is called, so the summary can be compared at once
    // without waiting.
    dialog()->nameBox->setEditText(QStringLiteral("Lot[n]"));
    renaming().refresh();
    // The no-break spaces are put in place of the '~' in the expected summary.
    QCOMPARE(dialog()->panel->summaryLabel->text(), summary.replace(u'~', QChar(0x00A0)));
    const RenameBatch &batch = dialog()->batch();
    QCOMPARE(batch.rows.size(), names.size());
    for (qsizetype row = 0; row < names.size(); ++row) {
        QCOMPARE(batch.rows.at(row).name, names.at(row));
        // Row 0 gets Lot1.txt: the counter starts at 1 and counts every row.
        QCOMPARE(batch.rows.at(row).newName, "Lot" + QByteArray::number(row + 1) + ".txt");
    }
    FolderNaming naming;
    // The folder's naming rules come from the same file system the window uses, so the prediction
    // below sees what the panel saw.
    QCOMPARE(m_window->fileSystem.folderNaming(batch.folder, &naming), AppError());
    const RenameOutcome expected = predictRenameOutcome(batch, naming);
    // The statuses shown must be exactly those the status function gives for the whole batch,
    // computed on one thread.
    QCOMPARE(dialog()->panel->outcome().rows, expected.rows);
    QCOMPARE(dialog()->panel->outcome().stopRow, expected.stopRow);
}

QTEST_MAIN(TestAdvancedRename)
#include "test_advanced_rename.moc"
