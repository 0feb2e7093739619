// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/mainwindow.h"

#include "core/common/modelists.h"
#include "core/common/twips.h"
#include "features/about/aboutbox.h"
#include "features/browse/hiddenfilesdisplay.h"
#include "features/browse/selection.h"
#include "features/fileops/filetransfers.h"
#include "features/fileops/foldercommands.h"
#include "features/fileops/folderoperations.h"
#include "features/rename/advancedrenaming.h"
#include "features/rename/batchpreviewing.h"
#include "features/rename/renaming.h"
#include "features/timeattr/attributechange.h"
#include "features/timeattr/timechange.h"
#include "features/timeattr/timepanel.h"
#include "features/undo/undohistory.h"
#include "features/view/viewing.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "widgets/browsing.h"
#include "widgets/dialogs.h"
#include "widgets/drivelist.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainmenus.h"
#include "widgets/maintoolbar.h"
#include "widgets/windowaccessible.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// The icons live in this static library; its resource initialiser must be called by name or
// the linker drops it.
static void initResources()
{
    // Kept outside the anonymous namespace because the macro declares the library's initialiser at
    // the enclosing scope; inside a namespace the declared name would not match the real function.
    Q_INIT_RESOURCE(kalmero);
}

namespace {

qreal screenDpi()
{
    // Without a primary screen, every size is computed at 96 dots per inch.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// The controls' places were laid out for a small sans-serif face; a narrow one at 8 points keeps
// every caption inside its box.
QFont designFont(QFont font)
{
    // The families are tried in order. The font's own family comes last, so the font still
    // resolves when none of the others is installed.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), font.family()});
    // Fixed at 8 points whatever the desktop's own size, to match the controls' planned places.
    font.setPointSizeF(8);
    return font;
}

} // namespace

// The order matters: each feature object takes references to ones built before it (Selection to
// Browsing, the rename helpers to Renaming, file and folder commands to FolderOperations), and the
// undo history needs the menus' undo and redo actions. m_quit ends the event loop with exit code
// 0.
MainWindow::MainWindow(const FileSystem &fileSystem, const Clock &clock, Dialogs &dialogs,
                       const Registry &registry, UndoJournal *undoJournal, QWidget *parent)
    : QMainWindow(parent), m_fileSystem(fileSystem), m_clock(clock), m_dialogs(dialogs),
      m_client(new QWidget(this)), m_quit([] { QCoreApplication::exit(0); })
{
    // Registered before the icon below is loaded from the resources.
    initResources();
    // Installed before the window is shown, so the window's accessible interface comes from the
    // factory.
    WindowAccessible::install();
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Kalmero"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kalmero-32.png")));
    // No maximise button, and the user cannot resize the window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const qreal dpi = screenDpi();
    // Set before setupUi, so the controls are created and measured with it.
    setFont(designFont(font()));
    // Twips are 1440 to the inch, so at 96 dpi the client area is about 632 by 434 pixels, and
    // setFixedSize keeps it there.
    m_client->setFixedSize(Twips::toPixels(9480, 6510, dpi));
    setCentralWidget(m_client);
    m_menus = new MainMenus(menuBar(), this);
    // setupUi fills m_ui, which every feature object below receives, so none of them may be built
    // before this call.
    m_ui.setupUi(m_client, fileSystem, dpi);
    m_browsing = std::make_unique<Browsing>(m_ui, m_state, fileSystem, dialogs);
    m_selection = std::make_unique<Selection>(m_ui, m_state, fileSystem, dialogs, *m_browsing);
    m_hiddenFiles =
        std::make_unique<HiddenFilesDisplay>(m_ui, *m_menus, m_state, dialogs, *m_browsing);
    // Renaming
    m_renaming = std::make_unique<Renaming>(m_ui, m_state, fileSystem, clock, dialogs, *m_browsing,
                                            this, undoJournal);
    m_batchPreviewing =
        std::make_unique<BatchPreviewing>(m_ui, fileSystem, clock, *m_renaming, this);
    m_advancedRenaming =
        std::make_unique<AdvancedRenaming>(m_ui, m_state, fileSystem, dialogs, *m_renaming, this);
    // A choice in a mode list, by the user or by the program, raises its Click.
    for (auto signal : {&QComboBox::activated, &QComboBox::currentIndexChanged}) {
        // Both signals are connected: activated comes only from the user, while
        // currentIndexChanged comes from any change, including setCurrentIndex in fillModeLists. A
        // user's pick can raise both, so the reaction may run twice.
        connect(m_ui.nameModeList, signal, this, [this] { m_renaming->nameModeChosen(); });
        connect(m_ui.extensionModeList, signal, this,
                [this] { m_renaming->extensionModeChosen(); });
    }
    // Times and attributes
    m_timePanel = new TimePanel(m_ui, clock, this);
    m_timeChange =
        std::make_unique<TimeChange>(m_ui, m_state, fileSystem, dialogs, *m_timePanel, undoJournal);
    m_attributeChange = std::make_unique<AttributeChange>(m_ui, m_state, fileSystem, dialogs,
                                                          *m_browsing, undoJournal);
    // Copying, moving, deleting
    m_folderOperations = std::make_unique<FolderOperations>(fileSystem, dialogs);
    m_fileTransfers = std::make_unique<FileTransfers>(
        m_ui, m_state, fileSystem, dialogs, *m_browsing, *m_folderOperations, undoJournal);
    // The home folder is passed as local 8-bit bytes, the encoding QFile::encodeName gives.
    m_folderCommands =
        std::make_unique<FolderCommands>(m_ui, m_state, dialogs, *m_browsing, *m_folderOperations,
                                         QFile::encodeName(QDir::homePath()), undoJournal);
    // Viewing, help and About box
    m_viewing = std::make_unique<Viewing>(m_ui, m_state, fileSystem, dialogs, this);
    m_aboutBox = std::make_unique<AboutBox>(dialogs, registry, this);
    // Undo
    m_undoHistory = std::make_unique<UndoHistory>(fileSystem, dialogs, *m_browsing, undoJournal,
                                                  m_menus->action(QStringLiteral("annuler")),
                                                  m_menus->action(QStringLiteral("retablir")));
    // The undo entries are refreshed after every command. Advanced rename and batch preview each
    // take a hook of their own as well.
    m_commands.setAfterRun([this] { m_undoHistory->refreshEntries(); });
    m_advancedRenaming->setAfterRun([this] { m_undoHistory->refreshEntries(); });
    m_batchPreviewing->setAfterRun([this] { m_undoHistory->refreshEntries(); });
    // Procedures are registered and controls connected before startUp, so the first drive, folder,
    // filter and mode choices already reach their reactions.
    registerProcedures();
    connectCommands();
    connectReactions();
    // The window's size follows its layout's size hint, so with the fixed client area it cannot be
    // resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    startUp();
}

// The feature objects are destroyed before the QWidget base deletes the children. A signal raised
// then would reach freed objects, so every child's connections to this window are cut first.
MainWindow::~MainWindow()
{
    // The controls outlive this part of the window: the focus leaving them while they are
    // destroyed (the filter then raises its Click) must not reach the reactions.
    for (QObject *control : findChildren<QObject *>())
        control->disconnect(this);
}

// Forwarded to the advanced renaming; the window keeps no pointer of its own.
void MainWindow::setTagReader(const TagReader *reader)
{
    m_advancedRenaming->setTagReader(reader);
}

// Each name must match the procedure names in CommandTable's tables. A mapped name left
// unregistered makes its entry, key or button do nothing but run the after-run hook.
void MainWindow::registerProcedures()
{
    // Goes through m_quit, which ends the event loop with code 0.
    m_commands.setProcedure(QStringLiteral("quit"), [this] { m_quit(); });
    m_commands.setProcedure(QStringLiteral("toggleHiddenFiles"),
                            [this] { m_hiddenFiles->toggleHiddenFiles(); });
    m_commands.setProcedure(QStringLiteral("selectall"), [this] { m_selection->selectAll(); });
    m_commands.setProcedure(QStringLiteral("deselect"), [this] { m_selection->deselect(); });
    m_commands.setProcedure(QStringLiteral("rereadFolder"), [this] { m_browsing->rereadFolder(); });
    // Renaming
    m_commands.setProcedure(QStringLiteral("renameSelected"),
                            [this] { m_renaming->renameSelected(); });
    m_commands.setProcedure(QStringLiteral("changeExtensions"),
                            [this] { m_renaming->changeExtensions(); });
    m_commands.setProcedure(QStringLiteral("changeNamesAndExtensions"),
                            [this] { m_renaming->changeNamesAndExtensions(); });
    m_commands.setProcedure(QStringLiteral("previewChange"),
                            [this] { m_renaming->previewChange(); });
    m_commands.setProcedure(QStringLiteral("previewBatch"),
                            [this] { m_batchPreviewing->previewBatch(); });
    m_commands.setProcedure(QStringLiteral("advancedRename"),
                            [this] { m_advancedRenaming->advancedRename(); });
    // Times and attributes
    m_commands.setProcedure(QStringLiteral("setSelectedTimes"),
                            [this] { m_timeChange->setSelectedTimes(); });
    m_commands.setProcedure(QStringLiteral("setClockNow"), [this] { m_timePanel->setToNow(); });
    m_commands.setProcedure(QStringLiteral("setSelectedAttributes"),
                            [this] { m_attributeChange->setSelectedAttributes(); });
    // Copying, moving, deleting
    m_commands.setProcedure(QStringLiteral("copySelected"),
                            [this] { m_fileTransfers->copySelected(); });
    m_commands.setProcedure(QStringLiteral("moveSelected"),
                            [this] { m_fileTransfers->moveSelected(); });
    m_commands.setProcedure(QStringLiteral("deleteSelected"),
                            [this] { m_fileTransfers->deleteSelected(); });
    m_commands.setProcedure(QStringLiteral("copyShownFolder"),
                            [this] { m_folderCommands->copyShownFolder(); });
    m_commands.setProcedure(QStringLiteral("moveShownFolder"),
                            [this] { m_folderCommands->moveShownFolder(); });
    m_commands.setProcedure(QStringLiteral("deleteShownFolder"),
                            [this] { m_folderCommands->deleteShownFolder(); });
    // Viewing, help and About box
    m_commands.setProcedure(QStringLiteral("showFullScreen"),
                            [this] { m_viewing->showFullScreen(); });
    m_commands.setProcedure(QStringLiteral("openSelected"), [this] { m_viewing->openSelected(); });
    m_commands.setProcedure(QStringLiteral("showProperties"),
                            [this] { m_viewing->showProperties(); });
    m_commands.setProcedure(QStringLiteral("showFolderProperties"),
                            [this] { m_viewing->showFolderProperties(); });
    m_commands.setProcedure(QStringLiteral("openHelp"), [this] { m_viewing->openHelp(); });
    m_commands.setProcedure(QStringLiteral("showAbout"), [this] { m_aboutBox->showAbout(); });
    // Undo
    m_commands.setProcedure(QStringLiteral("undoLast"), [this] { m_undoHistory->undoLast(); });
    m_commands.setProcedure(QStringLiteral("redoLast"), [this] { m_undoHistory->redoLast(); });
}

void MainWindow::checkInterruptedBatches()
{
    // Only delegates to the undo history; nothing in the constructor calls it.
    m_undoHistory->checkInterrupted();
}

void MainWindow::connectCommands()
{
    // Each entry's procedure name is looked up once, here. An entry not in the table gets an empty
    // name, whose run only calls the after-run hook.
    for (const QString &entry : m_menus->entryNames()) {
        QAction *action = m_menus->action(entry);
        const QString procedure = CommandTable::procedureForMenuEntry(entry);
        // Qt flips a checkable action before triggered is raised, so the lambda sets it back to
        // !checked and leaves the mark to the procedure. For example, a click on an unchecked
        // entry arrives with checked true and is put back to false.
        connect(action, &QAction::triggered, this, [this, action, procedure](bool checked) {
            // The check mark belongs to the procedure: undo Qt's own toggle first.
            if (action->isCheckable())
                action->setChecked(!checked);
            m_commands.run(procedure);
        });
    }
    // Toolbar clicks pass their key through unchanged; CommandTable ignores any key it does not
    // know.
    connect(m_ui.toolbar, &MainToolbar::buttonClicked, this,
            [this](const QString &key) { m_commands.runToolbarKey(key); });
    for (QPushButton *button :
         {m_ui.renameButton, m_ui.extensionButton, m_ui.attributesButton, m_ui.timesButton,
          m_ui.clockButton, m_ui.selectAllButton, m_ui.deselectButton}) {
        // The button's object name is the lookup key, so it must equal a name in the buttons
        // table.
        const QString procedure = CommandTable::procedureForButton(button->objectName());
        connect(button, &QPushButton::clicked, this,
                [this, procedure] { m_commands.run(procedure); });
    }
}

void MainWindow::connectReactions()
{
    // Right-clicks on the file list and on the folder tree open different pop-up menus, at the
    // point the list gives.
    connect(m_ui.fileList, &FileList::menuRequested, this,
            [this](const QPoint &at) { m_menus->menu(QStringLiteral("mnuflottant"))->popup(at); });
    connect(m_ui.folderTree, &FolderList::menuRequested, this,
            [this](const QPoint &at) { m_menus->menu(QStringLiteral("mnuflot2"))->popup(at); });
    // Drive changes go to Browsing. startUp blocks this signal for its first choice of drive.
    connect(m_ui.driveList, &DriveList::driveChanged, this, [this] { m_browsing->driveChange(); });
    connect(m_ui.folderTree, &FolderList::folderChanged, this,
            [this] { m_browsing->folderChange(); });
    connect(m_ui.folderTree, &FolderList::folderClicked, this,
            [this] { m_browsing->folderTreeClicked(); });
    connect(m_ui.fileList, &FileList::selectionClicked, this, [this] { m_selection->fileClick(); });
    // For example, picking from the filter's list raises editTextChanged, which filters and sets
    // the flag, then activated, which only clears it. Typing raises just editTextChanged, and the
    // zero-delay timer clears the flag on the next pass of the event loop, so a later pick still
    // filters.
    connect(m_ui.fileTypeFilter, &QComboBox::editTextChanged, this, [this] {
        // Picking from the list changes the text and then raises the Click: apply once.
        m_filterJustChanged = true;
        QTimer::singleShot(0, this, [this] { m_filterJustChanged = false; });
        m_browsing->filterChange();
    });
    connect(m_ui.fileTypeFilter, &QComboBox::activated, this, [this] {
        if (m_filterJustChanged)
            m_filterJustChanged = false;
        else
            m_browsing->filterChange();
    });
}

void MainWindow::openStartFolder(const QByteArray &folder)
{
    // A path that is not a folder is refused with a message, and nothing changes.
    if (!m_fileSystem.isFolder(folder)) {
        m_dialogs.refuse(
            QStringLiteral("« %1 » n'est pas un répertoire.").arg(QString::fromLocal8Bit(folder)));
        return;
    }
    // The folder change that follows reads the file list and reports what it cannot read.
    m_ui.folderTree->setFolder(folder);
}

void MainWindow::startUp()
{
    // The drive list gets the current volumes now, and a source to read them again later.
    m_ui.driveList->setVolumes(m_fileSystem.volumes());
    m_ui.driveList->setVolumeSource([this] { return m_fileSystem.volumes(); });
    // A negative index from indexForFolder becomes 0, the first drive.
    const int drive = qMax(0, m_ui.driveList->indexForFolder(m_fileSystem.currentFolder()));
    {
        // Blocked so the drive reaction does not run for this first choice; the folder is set
        // directly from the volume's mount point below.
        const QSignalBlocker blocker(m_ui.driveList);
        m_ui.driveList->setDriveIndex(drive);
    }
    if (const Volume *volume = m_ui.driveList->currentVolume())
        m_ui.folderTree->setFolder(volume->mountPoint);
    // Set only after the first folder has been set.
    m_state.detailsOnClick = 1;
    // Setting the filter text raises editTextChanged, so the first filter is applied through that
    // reaction.
    m_ui.fileTypeFilter->setEditText(QStringLiteral("*.*"));
    fillModeLists();
    // Each date picker starts at the clock's current date.
    for (QDateEdit *picker : {m_ui.creationTime.date, m_ui.accessTime.date, m_ui.writeTime.date})
        picker->setDate(m_clock.now().date());
    setTimeListsToClock();
    // A failure to compute the totals is reported, not returned, and start-up goes on.
    if (const AppError error = m_browsing->refreshTotals())
        m_dialogs.reportError(error);
}

void MainWindow::fillModeLists()
{
    // addItems and setCurrentIndex both change the current index, which runs the mode reaction
    // connected in the constructor. If findText finds nothing, the index -1 leaves the list with
    // no choice.
    m_ui.nameModeList->addItems(ModeLists::sortedForDisplay(ModeLists::nameModes()));
    m_ui.nameModeList->setCurrentIndex(m_ui.nameModeList->findText(ModeLists::ReplaceByText));
    m_ui.extensionModeList->addItems(ModeLists::sortedForDisplay(ModeLists::extensionModes()));
    m_ui.extensionModeList->setCurrentIndex(
        m_ui.extensionModeList->findText(ModeLists::ReplaceByExtension));
}

void MainWindow::setTimeListsToClock()
{
    // Only forwards to the time panel's startUp; the date pickers were set from the clock just
    // before.
    m_timePanel->startUp();
}
