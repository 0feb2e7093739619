// SPDX-License-Identifier: GPL-3.0-or-later
// "Renommage avancé" used from the keyboard alone, on a real X server: the window's shortcut,
// the captions' keys, typing into the template, the run and its undo.
#include "desktop/realdesktop.h"
#include "features/rename/advancedrename.h"
#include "features/rename/advancedrenaming.h"
#include "platform/linux/lazytagreader.h"
#include "support/mainwindowfixture.h"
#include "widgets/filelist.h"
#include "widgets/renamebatchmodel.h"
#include "widgets/renamebatchpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTableView>

// Drives the advanced rename window only through the real desktop, with key presses and typed text
// sent to the X server. It checks the preview table first and then the folder on disk, so the test
// shows both what is proposed and what is done.
class TestDesktopAdvancedRename : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void typedTemplateRenames();

private:
    // Reads the window that the main window's advanced renaming feature holds. It is null before
    // Ctrl+Shift+R and again after Alt+A closes the window, so checks that poll it test for null
    // first.
    AdvancedRename *dialog() { return m_fixture->window->advancedRenaming().window(); }
    QStringList newNames();
    QStringList filesOnDisk() const;

    // Its path becomes XDG_CONFIG_HOME in initTestCase, before any fixture exists. Settings
    // written during the run therefore land in this temporary folder.
    QTemporaryDir m_config;
    LazyTagReader m_reader{KALMERO_TAGS_MODULE};
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestDesktopAdvancedRename::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Set once for the whole run, ahead of the first init, so every window the fixtures create
    // reads it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestDesktopAdvancedRename::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_fixture->window->setTagReader(&m_reader);
    for (const char *name : {"a.txt", "b.txt"})
        QVERIFY(m_fixture->temp.makeFile(name, 1));
    m_fixture->open(m_fixture->temp.path());
    FileList *list = m_fixture->window->ui().fileList;
    for (int row = 0; row < list->count(); ++row)
        list->selectRow(row, row > 0);
    // Key presses go to whichever window the X server has active, so the main window must be
    // active before Ctrl+Shift+R.
    QVERIFY(RealDesktop::activate(m_fixture->window.get()));
}

void TestDesktopAdvancedRename::cleanup()
{
    m_fixture.reset();
}

QStringList TestDesktopAdvancedRename::newNames()
{
    QStringList names;
    // An empty list lets QTRY_COMPARE keep polling while the window is not yet open.
    if (!dialog())
        return names;
    const QAbstractItemModel *model = dialog()->panel->table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, RenameBatchModel::NewNameColumn).data().toString());
    return names;
}

QStringList TestDesktopAdvancedRename::filesOnDisk() const
{
    // Sorted by name and limited to files, so comparisons do not depend on the directory's order.
    return QDir(QFile::decodeName(m_fixture->temp.path())).entryList(QDir::Files, QDir::Name);
}

void TestDesktopAdvancedRename::typedTemplateRenames()
{
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("ctrl+shift+r")}));
    QTRY_VERIFY(dialog() && dialog()->isActiveWindow());
    // With no template typed yet, the preview keeps each name as it is.
    QTRY_COMPARE(newNames(), (QStringList{"a.txt", "b.txt"}));
    // Alt+N reaches the name's box; the new template replaces the old one as it is typed.
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("alt+n"), QStringLiteral("ctrl+a")}));
    QTRY_VERIFY(dialog()->nameBox->lineEdit()->hasFocus());
    QVERIFY(RealDesktop::type(QStringLiteral("Photo_[n]")));
    // [n] becomes each row's counter starting at 1, and the extension is kept: a.txt gives
    // Photo_1.txt and b.txt gives Photo_2.txt.
    QTRY_COMPARE(newNames(), (QStringList{"Photo_1.txt", "Photo_2.txt"}));
    // Three digits, reached by their caption's key.
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("alt+e"), QStringLiteral("ctrl+a")}));
    QVERIFY(RealDesktop::type(QStringLiteral("3")));
    // A width of 3 pads the counter with zeros: 1 gives 001.
    QTRY_COMPARE(newNames(), (QStringList{"Photo_001.txt", "Photo_002.txt"}));
    // The preview alone renames nothing.
    QCOMPARE(filesOnDisk(), (QStringList{"a.txt", "b.txt"}));
    QTRY_VERIFY(dialog()->applyButton->isEnabled());
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("alt+a")}));
    QTRY_VERIFY(!dialog());
    QTRY_COMPARE(filesOnDisk(), (QStringList{"Photo_001.txt", "Photo_002.txt"}));
    // The batch is journaled like every change run: Ctrl+Z in the main window takes it back.
    QVERIFY(RealDesktop::activate(m_fixture->window.get()));
    // Focus goes to the file list so that Ctrl+Z reaches the main window's undo rather than a text
    // box.
    m_fixture->window->ui().fileList->setFocus();
    QTRY_VERIFY(m_fixture->window->ui().fileList->hasFocus());
    QVERIFY(RealDesktop::pressKeys({QStringLiteral("ctrl+z")}));
    QTRY_COMPARE(filesOnDisk(), (QStringList{"a.txt", "b.txt"}));
}

QTEST_MAIN(TestDesktopAdvancedRename)
#include "test_desktop_advancedrename.moc"
