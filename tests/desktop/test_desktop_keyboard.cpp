// SPDX-License-Identifier: GPL-3.0-or-later
// Typing and keys as a user sends them, on a real X server: completion, shortcuts and pop-ups
// only behave there as on a desktop.
#include "desktop/realdesktop.h"
#include "features/view/propertieswindow.h"
#include "support/mainwindowfixture.h"
#include "support/support_ui_urlrecorder.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainmenus.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

// Each test sends real key events to the main window, then waits with QTRY_ for the X events to
// arrive before checking widgets, the listing and the scripted dialogs.
class TestDesktopKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void filterAppliesWhatIsTyped_data();
    void filterAppliesWhatIsTyped();
    void popupsOpenFromTheKeyboard_data();
    void popupsOpenFromTheKeyboard();
    void propertiesWithoutTheMouse();
    void shortcutsRunTheirCommands_data();
    void shortcutsRunTheirCommands();
    void tabFollowsThePanels();

private:
    MainWindowControls &ui() { return m_fixture->window->ui(); }
    // Data rows name widgets by their objectName; a name that matches no child gives null.
    QWidget *control(const QString &name) const
    {
        return m_fixture->window->findChild<QWidget *>(name);
    }
    bool propertiesShown() const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestDesktopKeyboard::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    const TempFolder &folder = m_fixture->temp;
    // Each short extension begins a longer one (.h and .hlp, .tx and .txt, .c and .cab), so a
    // filter that matched by prefix or completed the text would list both files of a pair.
    for (const char *name : {"a.h", "a.hlp", "b.tx", "b.txt", "c.c", "c.cab"})
        QVERIFY(folder.makeFile(name, 1));
    QVERIFY(QDir().mkdir(QString::fromLocal8Bit(folder.path() + "/dossier")));
    m_fixture->open(folder.path());
    QVERIFY(RealDesktop::activate(m_fixture->window.get()));
}

void TestDesktopKeyboard::cleanup()
{
    // Properties windows are top-level widgets. They are deleted here before the fixture goes, so
    // one left open cannot make propertiesShown true in a later row.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->inherits("PropertiesWindow"))
            delete window;
    m_fixture.reset();
}

bool TestDesktopKeyboard::propertiesShown() const
{
    // A hidden PropertiesWindow does not count; only a visible one shows the command ran.
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<const PropertiesWindow *>(window) && window->isVisible())
            return true;
    return false;
}

void TestDesktopKeyboard::filterAppliesWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("then"); // a key pressed after typing, if any
    QTest::addColumn<QStringList>("listed");
    // Each text begins an item of the list ("*.hlp", "*.txt", "*.cab"): Qt used to complete it.
    QTest::newRow("*.h") << "*.h"
                         << "" << QStringList{"a.h"};
    QTest::newRow("*.tx") << "*.tx"
                          << "" << QStringList{"b.tx"};
    QTest::newRow("*.c") << "*.c"
                         << "" << QStringList{"c.c"};
    QTest::newRow("*.c then Enter") << "*.c"
                                    << "Return" << QStringList{"c.c"};
    // An item in other letters: leaving the box used to replace the text with the item's.
    QTest::newRow("*.TXT then Tab") << "*.TXT"
                                    << "Tab" << QStringList{"b.txt"};
}

void TestDesktopKeyboard::filterAppliesWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(QStringList, listed);
    // Selecting the whole text first makes the typed text replace the filter's current text
    // instead of being added to it.
    ui().fileTypeFilter->setFocus();
    ui().fileTypeFilter->lineEdit()->selectAll();
    QVERIFY(RealDesktop::type(typed));
    if (!then.isEmpty())
        QVERIFY(RealDesktop::pressKeys({then}));
    // The combo must keep exactly what was typed, with no completion added and no case changed.
    QTRY_COMPARE(ui().fileTypeFilter->currentText(), typed);
    QCOMPARE(ui().fileList->pattern(), typed);
    // For "*.TXT" only b.txt is listed, so matching ignores case even though the text keeps its
    // capitals.
    QCOMPARE(m_fixture->listedNames(), listed);
    // Applying a filter must not show any message.
    QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestDesktopKeyboard::popupsOpenFromTheKeyboard_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("menu");
    // The third column is the objectName of the QMenu that menus().menu() looks up.
    QTest::newRow("file list, Shift+F10") << "fileList"
                                          << "shift+F10"
                                          << "mnuflottant";
    QTest::newRow("file list, Menu key") << "fileList"
                                         << "Menu"
                                         << "mnuflottant";
    QTest::newRow("folder list, Shift+F10") << "folderTree"
                                            << "shift+F10"
                                            << "mnuflot2";
    QTest::newRow("folder list, Menu key") << "folderTree"
                                           << "Menu"
                                           << "mnuflot2";
}

void TestDesktopKeyboard::popupsOpenFromTheKeyboard()
{
    QFETCH(QString, list);
    QFETCH(QString, key);
    QFETCH(QString, menu);
    // A selected row and the open folder are noted so the test can check that opening and
    // dismissing the pop-up changes neither.
    ui().fileList->selectRow(1);
    const QByteArray open = ui().folderTree->folder();
    control(list)->setFocus();
    QVERIFY(RealDesktop::pressKeys({key}));
    QMenu *popup = m_fixture->window->menus().menu(menu);
    QTRY_VERIFY(popup->isVisible());
    // It opens over the list it belongs to.
    QVERIFY(control(list)->rect().contains(control(list)->mapFromGlobal(popup->pos())));
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("Escape")}));
    QTRY_VERIFY(!popup->isVisible());
    // Escape closes the pop-up without running an item, so row 1 is still the only selection.
    QCOMPARE(ui().fileList->selectedRowsInOrder(), QList<int>{1});
    QCOMPARE(ui().folderTree->folder(), open);
}

void TestDesktopKeyboard::propertiesWithoutTheMouse()
{
    // One file is selected so the properties item has something to show.
    ui().fileList->selectRow(0);
    ui().fileList->setFocus();
    // "p" is the mnemonic of "Propriétés" in the pop-up.
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("shift+F10"), QStringLiteral("p")}));
    QTRY_VERIFY(propertiesShown());
}

void TestDesktopKeyboard::shortcutsRunTheirCommands_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("effect");
    // Columns: the objectName of the widget given focus, the key sent, and an effect string that
    // shortcutsRunTheirCommands matches to choose its check.
    QTest::newRow("F1") << "fileList"
                        << "F1"
                        << "help";
    QTest::newRow("Ctrl+Q") << "folderTree"
                            << "ctrl+q"
                            << "quit";
    QTest::newRow("Ctrl+A") << "folderTree"
                            << "ctrl+a"
                            << "all selected";
    QTest::newRow("F5") << "fileList"
                        << "F5"
                        << "read again";
    QTest::newRow("Alt+Entrée") << "fileList"
                                << "alt+Return"
                                << "properties";
    QTest::newRow("Alt+Entrée du pavé") << "fileList"
                                        << "alt+KP_Enter"
                                        << "properties";
    QTest::newRow("Suppr") << "fileList"
                           << "Delete"
                           << "delete asked";
    // In a text box the keys keep their meaning there.
    QTest::newRow("Suppr in a text box") << "newNameText"
                                         << "Delete"
                                         << "text edited";
    QTest::newRow("Ctrl+A in a text box") << "newNameText"
                                          << "ctrl+a"
                                          << "text selected";
    // Undo: a.h was renamed nom.h just before (and, for the redo, that was undone).
    QTest::newRow("Ctrl+Z") << "fileList"
                            << "ctrl+z"
                            << "undone";
    QTest::newRow("Ctrl+Maj+Z") << "folderTree"
                                << "ctrl+shift+z"
                                << "redone";
}

void TestDesktopKeyboard::shortcutsRunTheirCommands()
{
    QFETCH(QString, focus);
    QFETCH(QString, key);
    QFETCH(QString, effect);
    // Records the file-scheme URLs the program asks to open; the help row expects exactly one,
    // ending in .html.
    UrlRecorder urls({QStringLiteral("file")});
    FileList *list = ui().fileList;
    list->selectRow(0);
    // The text "nom" has two uses. renameSelected uses it to rename a.h to nom.h for the undo
    // rows, and with the cursor at 0 a Delete in the box removes the "n" and leaves "om".
    ui().newNameText->setText(QStringLiteral("nom"));
    ui().newNameText->setCursorPosition(0);
    // d.new is created after the listing was read, so only a fresh read (F5) lists it.
    QVERIFY(m_fixture->temp.makeFile("d.new", 1));
    // For the undo row, a.h is renamed first. For the redo row, that rename is also undone, so
    // Ctrl+Shift+Z has something to redo.
    if (effect == QLatin1String("undone") || effect == QLatin1String("redone")) {
        m_fixture->window->commands().run(QStringLiteral("renameSelected"));
        if (effect == QLatin1String("redone"))
            m_fixture->window->commands().run(QStringLiteral("undoLast"));
        // Messages from the setup steps are dropped so the final check sees only what the key
        // caused.
        m_fixture->dialogs.messages.clear();
    }
    // If the key asks a question, Cancel answers it; this way Delete asks about a.h but does not
    // remove it.
    m_fixture->dialogs.queueAnswer(Answer::Cancel);
    control(focus)->setFocus();
    QVERIFY(RealDesktop::pressKeys({key}));
    // Captured right after the key, before any QTRY waits, and used by the text-box row to show
    // that no delete question came.
    const bool asked = !m_fixture->dialogs.messages.isEmpty();
    if (effect == QLatin1String("help")) {
        QTRY_COMPARE(urls.urls.size(), 1);
        QVERIFY(urls.urls.first().path().endsWith(QLatin1String(".html")));
    } else if (effect == QLatin1String("quit")) {
        QTRY_COMPARE(m_fixture->quitCalls, 1);
    } else if (effect == QLatin1String("all selected")) {
        QTRY_COMPARE(list->selectedRowsInOrder().size(), list->count());
    } else if (effect == QLatin1String("read again")) {
        QTRY_VERIFY(m_fixture->listedNames().contains(QStringLiteral("d.new")));
        // Reading the folder again also clears the selection made above.
        QVERIFY(list->selectedRowsInOrder().isEmpty());
    } else if (effect == QLatin1String("properties")) {
        QTRY_VERIFY(propertiesShown());
    } else if (effect == QLatin1String("delete asked")) {
        QTRY_COMPARE(m_fixture->dialogs.messages.size(), 1);
        QCOMPARE(m_fixture->dialogs.messages.first().text,
                 QStringLiteral("Supprimer le(s) fichier(s) ?"));
        QVERIFY(m_fixture->listedNames().contains(QStringLiteral("a.h")));
    } else if (effect == QLatin1String("text edited")) {
        QTRY_COMPARE(ui().newNameText->text(), QStringLiteral("om"));
        QVERIFY(!asked);
    } else if (effect == QLatin1String("undone")) {
        QTRY_VERIFY(m_fixture->listedNames().contains(QStringLiteral("a.h")));
        QVERIFY(!m_fixture->listedNames().contains(QStringLiteral("nom.h")));
    } else if (effect == QLatin1String("redone")) {
        QTRY_VERIFY(m_fixture->listedNames().contains(QStringLiteral("nom.h")));
        QVERIFY(!m_fixture->listedNames().contains(QStringLiteral("a.h")));
    } else if (effect == QLatin1String("text selected")) {
        QTRY_COMPARE(ui().newNameText->selectedText(), QStringLiteral("nom"));
        // Ctrl+A in the text box selects its text and leaves the file list's selection at row 0.
        QCOMPARE(list->selectedRowsInOrder(), QList<int>{0});
    }
    // Every row except the delete row must end without any message shown.
    if (effect != QLatin1String("delete asked"))
        QVERIFY(m_fixture->dialogs.messages.isEmpty());
}

void TestDesktopKeyboard::tabFollowsThePanels()
{
    // The panels left to right, each top to bottom; the disabled clock button is passed by.
    const QStringList expected = {
        "fileTypeFilter",   "driveList",       "folderTree",          "fileList",
        "selectAllButton",  "deselectButton",  "previewEnabled",      "nameModeList",
        "newNameText",      "firstNumberText", "renameButton",        "extensionModeList",
        "newExtensionText", "extensionButton", "qt_tabwidget_tabbar", "creationDate",
        "creationHour",     "creationMinute",  "creationSecond",      "manualTime",
        "timesButton",      "hiddenBox",       "archiveBox",          "systemBox",
        "readOnlyBox",      "normalBox",       "attributesButton",    "fileTypeFilter"};
    ui().fileTypeFilter->setFocus();
    // The walk starts from the filter, which is also the expected last entry, so one full Tab
    // cycle has to come back to it.
    QStringList visited = {QApplication::focusWidget()->objectName()};
    // The bound of twice the expected length ends the loop if focus cycles without reaching every
    // widget. The QCOMPARE then reports what was visited.
    for (int step = 0; step < 2 * expected.size() && visited.size() < expected.size(); ++step) {
        QVERIFY(RealDesktop::pressKeys({QStringLiteral("Tab")}));
        // The date picker's Tab first walks its day, month and year.
        if (QApplication::focusWidget()->objectName() != visited.last())
            visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, expected);
}

QTEST_MAIN(TestDesktopKeyboard)
#include "test_desktop_keyboard.moc"
