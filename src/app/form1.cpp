/*
 * Builds the main window: a fixed-size client area measured in twips, the menus, the controls, and
 * one helper object per concern, all sharing the same Form1Ui, StateRecord and platform services.
 * Menu entries, toolbar keys and buttons are routed by name through CommandTable to procedures
 * registered here, so a command reaches its helper the same way from all three. The constructor's
 * order matters. Helpers that take Browsing or Module1 by reference are built after those.
 * Procedures are registered before signals are connected. startUp runs last, once every control
 * and helper exists.
 */
#include "app/form1.h"

#include "about/aboutbox.h"
#include "app/browsing.h"
#include "app/dialogs.h"
#include "app/drivelist.h"
#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/hiddenfilesdisplay.h"
#include "app/mainmenus.h"
#include "app/maintoolbar.h"
#include "app/modelists.h"
#include "app/selection.h"
#include "app/twips.h"
#include "fileops/filetransfers.h"
#include "fileops/foldercommands.h"
#include "fileops/module1.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "rename/renaming.h"
#include "timeattr/attributechange.h"
#include "timeattr/timechange.h"
#include "timeattr/timepanel.h"
#include "view/viewing.h"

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
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function sits outside
    // the anonymous one.
    Q_INIT_RESOURCE(kalmero);
}

namespace {

qreal screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the layout assumes 96 DPI.
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// The controls' places were laid out for a small sans-serif face; a narrow one at 8 points keeps
// every caption inside its box.
QFont designFont(QFont font)
{
    // The current family stays last, so some face is picked even when none of the listed ones is
    // installed.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), font.family()});
    font.setPointSizeF(8);
    return font;
}

} // namespace

Form1::Form1(const FileSystem &fileSystem, const Clock &clock, Dialogs &dialogs, QWidget *parent)
    : QMainWindow(parent), m_fileSystem(fileSystem), m_clock(clock), m_dialogs(dialogs),
      m_client(new QWidget(this)), m_quit([] { QCoreApplication::exit(0); })
{
    initResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kalmero"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kalmero-32.png")));
    // No maximise button, and the user cannot resize the window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // One DPI value, read once from the primary screen, sizes the client area and every control.
    const qreal dpi = screenDpi();
    setFont(designFont(font()));
    // At 96 DPI, 15 twips make a pixel, so 9480 by 6510 twips give about 632 by 434 pixels.
    m_client->setFixedSize(Twips::toPixels(9480, 6510, dpi));
    setCentralWidget(m_client);
    // The menus come before the helpers, because HiddenFilesDisplay takes them by reference.
    m_menus = new MainMenus(menuBar(), this);
    m_ui.setupUi(m_client, fileSystem, dpi);
    // Browsing is built first, because Selection, HiddenFilesDisplay, Renaming, AttributeChange
    // and the transfers all hold a reference to it.
    m_browsing = std::make_unique<Browsing>(m_ui, m_state, fileSystem, dialogs);
    m_selection = std::make_unique<Selection>(m_ui, m_state, fileSystem, dialogs, *m_browsing);
    m_hiddenFiles =
        std::make_unique<HiddenFilesDisplay>(m_ui, *m_menus, m_state, dialogs, *m_browsing);
    // Renaming
    m_renaming =
        std::make_unique<Renaming>(m_ui, m_state, fileSystem, clock, dialogs, *m_browsing, this);
    // A choice in a mode list, by the user or by the program, raises its Click.
    for (auto signal : {&QComboBox::activated, &QComboBox::currentIndexChanged}) {
        // activated covers a user re-picking the item already shown, which currentIndexChanged
        // does not report. An index set by the program raises only currentIndexChanged.
        connect(m_ui.Combo11, signal, this, [this] { m_renaming->combo11Click(); });
        connect(m_ui.Combo12, signal, this, [this] { m_renaming->combo12Click(); });
    }
    // Times and attributes
    m_timePanel = new TimePanel(m_ui, clock, this);
    m_timeChange = std::make_unique<TimeChange>(m_ui, m_state, fileSystem, dialogs, *m_timePanel);
    m_attributeChange = std::make_unique<AttributeChange>(m_ui, fileSystem, dialogs, *m_browsing);
    // Copying, moving, deleting
    m_module1 = std::make_unique<Module1>(fileSystem, dialogs);
    m_fileTransfers = std::make_unique<FileTransfers>(m_ui, m_state, fileSystem, dialogs,
                                                      *m_browsing, *m_module1);
    // The home folder is passed as encoded file-name bytes, like the other QByteArray paths.
    m_folderCommands = std::make_unique<FolderCommands>(
        m_ui, m_state, dialogs, *m_browsing, *m_module1, QFile::encodeName(QDir::homePath()));
    // Viewing, help and About box
    m_viewing = std::make_unique<Viewing>(m_ui, fileSystem, dialogs, this);
    m_aboutBox = std::make_unique<AboutBox>(dialogs, this);
    // Procedures must be registered before commands are connected, and both must precede startUp,
    // whose signals already run handlers.
    registerProcedures();
    connectCommands();
    connectReactions();
    // The window takes the size of the fixed client area and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    startUp();
}

Form1::~Form1() = default;

void Form1::registerProcedures()
{
    m_commands.setProcedure(QStringLiteral("quitter"), [this] { m_quit(); });
    m_commands.setProcedure(QStringLiteral("cach"), [this] { m_hiddenFiles->cach(); });
    m_commands.setProcedure(QStringLiteral("selectall"), [this] { m_selection->selectAll(); });
    m_commands.setProcedure(QStringLiteral("deselect"), [this] { m_selection->deselect(); });
    // Renaming
    m_commands.setProcedure(QStringLiteral("names"), [this] { m_renaming->names(); });
    m_commands.setProcedure(QStringLiteral("exte"), [this] { m_renaming->exte(); });
    m_commands.setProcedure(QStringLiteral("extnom"), [this] { m_renaming->extnom(); });
    m_commands.setProcedure(QStringLiteral("vue"), [this] { m_renaming->vue(); });
    // Times and attributes
    m_commands.setProcedure(QStringLiteral("heure"), [this] { m_timeChange->heure(); });
    m_commands.setProcedure(QStringLiteral("horloge"), [this] { m_timePanel->setToNow(); });
    m_commands.setProcedure(QStringLiteral("attribut"), [this] { m_attributeChange->attribut(); });
    // Copying, moving, deleting
    m_commands.setProcedure(QStringLiteral("cop"), [this] { m_fileTransfers->cop(); });
    m_commands.setProcedure(QStringLiteral("depl"), [this] { m_fileTransfers->depl(); });
    m_commands.setProcedure(QStringLiteral("supp"), [this] { m_fileTransfers->supp(); });
    m_commands.setProcedure(QStringLiteral("copierep"), [this] { m_folderCommands->copierep(); });
    m_commands.setProcedure(QStringLiteral("deplacrep"), [this] { m_folderCommands->deplacrep(); });
    m_commands.setProcedure(QStringLiteral("supreper"), [this] { m_folderCommands->supreper(); });
    // Viewing, help and About box
    m_commands.setProcedure(QStringLiteral("visu"), [this] { m_viewing->visu(); });
    m_commands.setProcedure(QStringLiteral("ouvr"), [this] { m_viewing->ouvr(); });
    m_commands.setProcedure(QStringLiteral("proprietes"), [this] { m_viewing->proprietes(); });
    m_commands.setProcedure(QStringLiteral("proprepert"), [this] { m_viewing->proprepert(); });
    m_commands.setProcedure(QStringLiteral("aid"), [this] { m_viewing->aid(); });
    m_commands.setProcedure(QStringLiteral("apropos"), [this] { m_aboutBox->apropos(); });
}

void Form1::connectCommands()
{
    // Each action is bound to the procedure name found once, at connection time. An entry without
    // a table row gets an empty name, and running it does nothing.
    for (const QString &entry : m_menus->entryNames()) {
        QAction *action = m_menus->action(entry);
        const QString procedure = CommandTable::procedureForMenuEntry(entry);
        connect(action, &QAction::triggered, this, [this, action, procedure](bool checked) {
            // The check mark belongs to the procedure: undo Qt's own toggle first.
            if (action->isCheckable())
                action->setChecked(!checked);
            m_commands.run(procedure);
        });
    }
    connect(m_ui.Toolbar1, &MainToolbar::buttonClicked, this,
            [this](const QString &key) { m_commands.runToolbarKey(key); });
    for (QPushButton *button : {m_ui.Command1, m_ui.Command2, m_ui.Command3, m_ui.Command4,
                                m_ui.Command5, m_ui.Command6, m_ui.Command7}) {
        // Buttons are matched by object name, so a button renamed in setupUi would lose its
        // command.
        const QString procedure = CommandTable::procedureForButton(button->objectName());
        connect(button, &QPushButton::clicked, this,
                [this, procedure] { m_commands.run(procedure); });
    }
}

void Form1::connectReactions()
{
    // A right press on either list pops up its context menu, looked up by name, at the point
    // given.
    connect(m_ui.File1, &FileList::rightPressed, this,
            [this](const QPoint &at) { m_menus->menu(QStringLiteral("mnuflottant"))->popup(at); });
    connect(m_ui.Dir1, &FolderList::rightPressed, this,
            [this](const QPoint &at) { m_menus->menu(QStringLiteral("mnuflot2"))->popup(at); });
    connect(m_ui.Drive1, &DriveList::driveChanged, this, [this] { m_browsing->driveChange(); });
    connect(m_ui.Dir1, &FolderList::folderChanged, this, [this] { m_browsing->folderChange(); });
    connect(m_ui.Dir1, &FolderList::folderClicked, this, [this] { m_browsing->dirClick(); });
    connect(m_ui.File1, &FileList::selectionClicked, this, [this] { m_selection->fileClick(); });
    connect(m_ui.Combo10, &QComboBox::editTextChanged, this, [this] {
        // Picking from the list changes the text and then raises the Click: apply once.
        m_filterJustChanged = true;
        // The flag lasts only until the event loop next runs. A later activated, such as picking
        // the same text again, therefore applies the filter once more.
        QTimer::singleShot(0, this, [this] { m_filterJustChanged = false; });
        m_browsing->filterChange();
    });
    connect(m_ui.Combo10, &QComboBox::activated, this, [this] {
        if (m_filterJustChanged)
            m_filterJustChanged = false;
        else
            m_browsing->filterChange();
    });
}

void Form1::startUp()
{
    m_ui.Drive1->setVolumes(m_fileSystem.volumes());
    m_ui.Drive1->setVolumeSource([this] { return m_fileSystem.volumes(); });
    // A current folder on no known volume gives -1, which qMax turns into the first drive.
    const int drive = qMax(0, m_ui.Drive1->indexForFolder(m_fileSystem.currentFolder()));
    {
        // Blocked so that choosing a drive at startup does not run driveChange; Dir1 is set
        // directly below.
        const QSignalBlocker blocker(m_ui.Drive1);
        m_ui.Drive1->setDriveIndex(drive);
    }
    if (const Volume *volume = m_ui.Drive1->currentVolume())
        m_ui.Dir1->setFolder(volume->mountPoint);
    m_state.suivi = 1;
    // editTextChanged is already connected, so setting this text applies the filter through
    // filterChange.
    m_ui.Combo10->setEditText(QStringLiteral("*.*"));
    fillModeLists();
    for (QDateEdit *picker : {m_ui.DT1, m_ui.DT2, m_ui.DT3})
        picker->setDate(m_clock.now().date());
    setTimeListsToClock();
    // Totals are counted last, once the drive, folder and filter are in place.
    if (const AppError error = m_browsing->totaux())
        m_dialogs.reportError(error);
}

void Form1::fillModeLists()
{
    m_ui.Combo11->addItems(ModeLists::sortedForDisplay(ModeLists::nameModes()));
    // Both mode lists are connected already, so selecting a default raises combo11Click and
    // combo12Click. If the text is missing, findText returns -1 and nothing is selected.
    m_ui.Combo11->setCurrentIndex(m_ui.Combo11->findText(ModeLists::ReplaceByText));
    m_ui.Combo12->addItems(ModeLists::sortedForDisplay(ModeLists::extensionModes()));
    m_ui.Combo12->setCurrentIndex(m_ui.Combo12->findText(ModeLists::ReplaceByExtension));
}

void Form1::setTimeListsToClock()
{
    // The panel sets its own startup times.
    m_timePanel->startUp();
}
