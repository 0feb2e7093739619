// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/mainwindowcontrols.h"

#include "core/common/modelists.h"
#include "core/common/twips.h"
#include "widgets/drivelist.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/maintoolbar.h"
#include "widgets/picturebox.h"
#include "widgets/statuspanels.h"
#include "widgets/wrappingcheckbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

// In release builds Q_ASSERT compiles to nothing, and the file list's folder is returned even if
// the tree disagrees.
QByteArray MainWindowControls::shownFolder() const
{
    Q_ASSERT(fileList->folder() == folderTree->folder());
    return fileList->folder();
}

const TimeEditor &MainWindowControls::timeEditor(int index) const
{
    // Index 0 gives the creation editor and 1 gives the access editor; any other value, not only
    // 2, gives the write editor.
    return index == 0 ? creationTime : index == 1 ? accessTime : writeTime;
}

namespace {

// Returns the same pointer with its own type, so callers can assign the result to a typed member
// without a cast.
template <typename Widget> Widget *place(Widget *widget, const char *name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// The button has no text, so the tooltip doubles as its accessible name.
QPushButton *pictureButton(QPushButton *button, const char *icon, const QString &toolTip)
{
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QString::fromLatin1(icon))));
    button->setIconSize(QSize(32, 32));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

// Qt 6.4 on Linux gives a drop-down or editable list its current text as accessible name and
// ignores setAccessibleName there: a label set as its buddy carries the name through the
// "labelled-by" relation a screen reader follows. The window shows no caption there, so the label
// stays hidden.
void nameByHiddenLabel(QWidget *control, const QString &name)
{
    control->setAccessibleName(name);
    // The label's parent is the control's parent, so it lives and dies with the control's panel.
    // Its object name is the control's name plus "Label".
    auto *label = new QLabel(name, control->parentWidget());
    label->setObjectName(control->objectName() + QStringLiteral("Label"));
    label->setBuddy(control);
    label->hide();
}

// The places were measured for a narrower face: a one-line caption that would be cut at its
// box's edge takes the room it needs to the right instead.
void widenCutCaptions(QWidget *client)
{
    // WrappingCheckBox captions are left alone because they wrap. Captions with empty text are
    // skipped.
    QList<QWidget *> captions;
    for (QCheckBox *box : client->findChildren<QCheckBox *>())
        if (!box->inherits("WrappingCheckBox") && !box->text().isEmpty())
            captions.append(box);
    for (QLabel *label : client->findChildren<QLabel *>())
        if (!label->wordWrap() && !label->text().isEmpty())
            captions.append(label);
    for (QWidget *caption : captions)
        caption->resize(qMax(caption->width(), caption->sizeHint().width()), caption->height());
}

} // namespace

QRect MainWindowControls::at(int left, int top, int width, int height) const
{
    // Reads m_dpi, so m_dpi must be set before the first call; setupUi sets it first.
    return Twips::toPixels(left, top, width, height, m_dpi);
}

void MainWindowControls::setupUi(QWidget *client, const FileSystem &fileSystem, qreal dpi)
{
    m_dpi = dpi;
    toolbar = place(new MainToolbar(dpi, client), "toolbar", at(0, 0, 9480, 360));
    // The combo box is a child of the toolbar and starts 5760 twips from the left. That is the
    // width the toolbar's sixteen buttons and five separators fill, so the box sits over the
    // placeholder.
    fileTypeFilter = place(new QComboBox(toolbar), "fileTypeFilter", at(5760, 0, 1335, 315));
    fileTypeFilter->setEditable(true);
    // NoInsert keeps typed text out of the drop-down list.
    fileTypeFilter->setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: the filter applies each text as typed, and "*.h" must not become
    // "*.hlp" on the way. The drop-down list still offers the usual patterns.
    fileTypeFilter->setCompleter(nullptr);
    // Nor does leaving the box pick the item its text matches: that raised the Click again,
    // which read the folder again and forgot the selection.
    QObject::disconnect(fileTypeFilter->lineEdit(), &QLineEdit::editingFinished, fileTypeFilter,
                        nullptr);
    fileTypeFilter->setToolTip(QStringLiteral("Affiche le type de fichier"));
    fileTypeFilter->addItems(ModeLists::filePatterns());
    // Index -1 leaves the box empty, with no pattern chosen.
    fileTypeFilter->setCurrentIndex(-1); // start-up sets the text, which applies the filter
    // Puts the box above the toolbar's other children, the placeholder included, so it is never
    // drawn under them.
    fileTypeFilter->raise();
    setupBrowsing(client, fileSystem);
    setupPreviewAndNames(client);
    setupTimes(client);
    setupAttributes(client);
    // Runs once every panel exists, so every caption is seen. It also runs before nameControls, so
    // the hidden labels that nameControls adds are not resized.
    widenCutCaptions(client);
    nameControls();
    // The widths of the five status panels, left to right.
    const QList<int> widths = {Twips::toPixels(1200, dpi), Twips::toPixels(2300, dpi),
                               Twips::toPixels(2300, dpi), Twips::toPixels(1700, dpi),
                               Twips::toPixels(1600, dpi)};
    statusBar = place(new StatusPanels(widths, client), "statusBar", at(0, 6135, 9480, 375));
    clockTick = new QTimer(client);
    clockTick->setObjectName(QStringLiteral("clockTick"));
    // Ticks every second once started; setupUi only creates the timer and does not start it.
    clockTick->setInterval(1000);
}

void MainWindowControls::setupBrowsing(QWidget *client, const FileSystem &fileSystem)
{
    filesPanel = place(new QGroupBox(QStringLiteral("Fichiers "), client), "filesPanel",
                       at(120, 480, 3255, 5535));
    // Places inside a group box count from the box's own top-left corner, not the window's.
    driveList = place(new DriveList(filesPanel), "driveList", at(120, 360, 3015, 315));
    folderTree =
        place(new FolderList(fileSystem, filesPanel), "folderTree", at(120, 840, 3015, 1665));
    fileList = place(new FileList(fileSystem, filesPanel), "fileList", at(120, 2640, 3015, 2040));
    selectAllButton =
        place(new QPushButton(filesPanel), "selectAllButton", at(120, 4800, 1455, 615));
    pictureButton(selectAllButton, "cmd-toutsel", QStringLiteral("Tout selectionner"));
    deselectButton =
        place(new QPushButton(filesPanel), "deselectButton", at(1680, 4800, 1455, 615));
    pictureButton(deselectButton, "cmd-deselect", QStringLiteral("Deselectionner"));
}

void MainWindowControls::setupPreviewAndNames(QWidget *client)
{
    previewPanel = place(new QGroupBox(client), "previewPanel", at(3480, 480, 3255, 1815));
    previewEnabled = place(new QCheckBox(QStringLiteral("Visualisation Image"), previewPanel),
                           "previewEnabled", at(120, 0, 1695, 255));
    // The preview starts switched on.
    previewEnabled->setChecked(true);
    previewBox = place(new PictureBox(previewPanel), "previewBox", at(120, 360, 3015, 1335));
    previewBox->setToolTip(QStringLiteral("Cliquer une fois pour l'ouvrir"));

    namePanel = place(new QGroupBox(QStringLiteral("Changement de nom"), client), "namePanel",
                      at(3480, 2400, 3255, 1815));
    nameModeList = place(new QComboBox(namePanel), "nameModeList", at(120, 360, 3015, 315));
    nameCaption = place(new QLabel(QStringLiteral("Nom :"), namePanel), "nameCaption",
                        at(120, 960, 495, 255));
    newNameText = place(new QLineEdit(namePanel), "newNameText", at(720, 960, 1455, 285));
    firstNumberCaption = place(new QLabel(QStringLiteral("A partir de :"), namePanel),
                               "firstNumberCaption", at(120, 1320, 855, 255));
    firstNumberText = place(new QLineEdit(namePanel), "firstNumberText", at(1080, 1320, 1095, 285));
    renameButton = place(new QPushButton(namePanel), "renameButton", at(2400, 960, 735, 735));
    pictureButton(renameButton, "cmd-nom", QStringLiteral("Change le nom du fichier"));

    extensionPanel = place(new QGroupBox(QStringLiteral("Changement d'extension"), client),
                           "extensionPanel", at(3480, 4320, 3255, 1695));
    extensionModeList =
        place(new QComboBox(extensionPanel), "extensionModeList", at(120, 360, 3015, 315));
    extensionCaption = place(new QLabel(QStringLiteral("Extension :"), extensionPanel),
                             "extensionCaption", at(120, 960, 855, 255));
    newExtensionText =
        place(new QLineEdit(extensionPanel), "newExtensionText", at(960, 960, 1215, 285));
    extensionButton =
        place(new QPushButton(extensionPanel), "extensionButton", at(2400, 840, 735, 735));
    pictureButton(extensionButton, "cmd-ext", QStringLiteral("Change l'extension"));
}

void MainWindowControls::setupTimes(QWidget *client)
{
    timesPanel = place(new QGroupBox(QStringLiteral("Heure et date"), client), "timesPanel",
                       at(6840, 480, 2535, 3855));
    timeTabs = place(new QTabWidget(timesPanel), "timeTabs", at(120, 360, 2295, 1935));
    for (const QString &title :
         {QStringLiteral("Créat."), QStringLiteral("Lecture"), QStringLiteral("Ecrit.")})
        timeTabs->addTab(new QWidget(timeTabs), title);
    // Three tabs share the control's width, as on the tab control the window was drawn with.
    timeTabs->tabBar()->setUsesScrollButtons(false);
    // Each tab gets a third of the control's width less 4 pixels. For example, a 153-pixel control
    // gives 153 / 3 − 4 = 47 pixels per tab.
    timeTabs->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { width: %1px; padding: 3px 0px; }")
            .arg(Twips::toPixels(2295, m_dpi) / 3 - 4));
    // Measured after the style sheet is applied, so it is the styled bar's height. It must be
    // measured before the loop below, because setupTimeTab shifts every place by it.
    m_tabBarHeight = timeTabs->tabBar()->sizeHint().height();
    for (int tab = 0; tab < 3; ++tab)
        setupTimeTab(timeTabs->widget(tab), tab);
    // A box with no title, 135 twips high, drawn as a rule across the panel.
    timesRule = place(new QGroupBox(timesPanel), "timesRule", at(120, 2280, 2295, 135));
    manualTime = place(
        new WrappingCheckBox(QStringLiteral("Mise à l'heure manuelle / automatique"), timesPanel),
        "manualTime", at(240, 2520, 2175, 375));
    timesButton = place(new QPushButton(timesPanel), "timesButton", at(120, 3000, 735, 735));
    pictureButton(timesButton, "cmd-heure", QStringLiteral("Change les dates et heures"));
    clockButton = place(new QPushButton(timesPanel), "clockButton", at(1680, 3000, 735, 735));
    pictureButton(clockButton, "cmd-horloge",
                  QStringLiteral("Mise à lheure des afficheurs manuel / automatique"));
    // The clock button starts disabled.
    clockButton->setEnabled(false);
}

void MainWindowControls::setupTimeTab(QWidget *page, int tab)
{
    // Places inside the tab control count from its top edge, above the tab headers.
    auto inPage = [this](int l, int t, int w, int h) {
        // For example, a design place at top 480 ends up 480 twips in pixels minus the tab bar's
        // height from the page's top, because the page begins below the headers.
        return at(l, t, w, h).translated(0, -m_tabBarHeight);
    };
    static const char *const prefixes[] = {"creation", "access", "write"};
    static const char *const captions[] = {"Date de création", "Dernière Lecture",
                                           "Dernière Ecriture"};
    // `tab` must be 0, 1 or 2; it indexes both tables. The names come out as, for example,
    // "creationDate" or "writeSecond".
    const QByteArray prefix = prefixes[tab];
    const auto name = [&prefix](const char *part) { return QByteArray(prefix + part); };
    // The same choice as timeEditor, but writable, so the new widgets land in the member itself.
    TimeEditor &editor = tab == 0 ? creationTime : tab == 1 ? accessTime : writeTime;
    editor.date = place(new QDateEdit(page), name("Date").constData(), inPage(120, 480, 2055, 375));
    editor.date->setCalendarPopup(true);
    editor.date->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
    // Pointers to the members let one loop assign all three lists.
    QComboBox **lists[] = {&editor.hour, &editor.minute, &editor.second};
    const char *const listNames[] = {"Hour", "Minute", "Second"};
    const int lefts[] = {120, 840, 1560};
    for (int i = 0; i < 3; ++i) {
        *lists[i] = place(new QComboBox(page), name(listNames[i]).constData(),
                          inPage(lefts[i], 960, 615, 315));
        (*lists[i])->setEditable(true);
        (*lists[i])->setInsertPolicy(QComboBox::NoInsert);
    }
    editor.caption = place(new QLabel(QString::fromUtf8(captions[tab]), page),
                           name("Caption").constData(), inPage(120, 1320, 2055, 255));
    editor.caption->setAlignment(Qt::AlignCenter);
    editor.shownText =
        place(new QLabel(page), name("Text").constData(), inPage(120, 1560, 2055, 255));
    editor.shownText->setAlignment(Qt::AlignCenter);
}

// The names a screen reader says for controls whose caption does not say what they hold.
void MainWindowControls::nameControls()
{
    nameByHiddenLabel(driveList, QStringLiteral("Lecteurs"));
    // The tree and the list take setAccessibleName directly, unlike the drop-down and editable
    // lists.
    folderTree->setAccessibleName(QStringLiteral("Répertoires"));
    fileList->setAccessibleName(QStringLiteral("Fichiers"));
    nameByHiddenLabel(fileTypeFilter, QStringLiteral("Type de fichiers"));
    nameByHiddenLabel(nameModeList, QStringLiteral("Mode de changement de nom"));
    nameByHiddenLabel(extensionModeList, QStringLiteral("Mode de changement d'extension"));
    // These captions are visible, so a buddy link is enough to name the field beside them.
    nameCaption->setBuddy(newNameText);
    firstNumberCaption->setBuddy(firstNumberText);
    extensionCaption->setBuddy(newExtensionText);
    // Each tab holds the same four editors; the tab's own name says which time they set.
    for (int tab = 0; tab < 3; ++tab) {
        const TimeEditor &editor = timeEditor(tab);
        // The page takes its tab's text, "Créat.", "Lecture" or "Ecrit.", as its name.
        timeTabs->widget(tab)->setAccessibleName(timeTabs->tabText(tab));
        editor.date->setAccessibleName(QStringLiteral("Date"));
        nameByHiddenLabel(editor.hour, QStringLiteral("Heure"));
        nameByHiddenLabel(editor.minute, QStringLiteral("Minute"));
        nameByHiddenLabel(editor.second, QStringLiteral("Seconde"));
    }
}

void MainWindowControls::setupAttributes(QWidget *client)
{
    attributesPanel = place(new QGroupBox(QStringLiteral("Attributs"), client), "attributesPanel",
                            at(6840, 4440, 2535, 1575));
    hiddenBox = place(new QCheckBox(QStringLiteral("Fichier caché"), attributesPanel), "hiddenBox",
                      at(120, 240, 1335, 255));
    archiveBox = place(new QCheckBox(QStringLiteral("Fichier archive"), attributesPanel),
                       "archiveBox", at(120, 480, 1575, 255));
    systemBox = place(new QCheckBox(QStringLiteral("Fichier système"), attributesPanel),
                      "systemBox", at(120, 720, 1575, 255));
    readOnlyBox = place(new QCheckBox(QStringLiteral("Lecture seule"), attributesPanel),
                        "readOnlyBox", at(120, 960, 1335, 255));
    normalBox = place(new QCheckBox(QStringLiteral("Fichier normal"), attributesPanel), "normalBox",
                      at(120, 1200, 1455, 255));
    attributesButton =
        place(new QPushButton(attributesPanel), "attributesButton", at(1680, 480, 735, 735));
    pictureButton(attributesButton, "cmd-attr", QStringLiteral("Change les attributs"));
}
