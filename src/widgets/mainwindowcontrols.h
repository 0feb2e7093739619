// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QRect>

class DriveList;
class FileList;
class FileSystem;
class FolderList;
class MainToolbar;
class PictureBox;
class StatusPanels;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

// The three editors of one file time on its tab: a date, three lists for the hour, minute and
// second, a caption and the time as it will be written.
struct TimeEditor
{
    QDateEdit *date = nullptr;
    QComboBox *hour = nullptr, *minute = nullptr, *second = nullptr;
    QLabel *caption = nullptr, *shownText = nullptr;
};

// The controls of the main window, each at its design place (converted from twips at the
// screen's dpi), grouped by the panel that holds them.
class MainWindowControls
{
public:
    void setupUi(QWidget *client, const FileSystem &fileSystem, qreal dpi);
    // The folder the window shows, the one place every command takes its folder from: the
    // folder tree's open folder, which the file list lists (or shows empty) after every change.
    QByteArray shownFolder() const;
    // The editor of one file time: 0 creation, 1 last access, 2 last write.
    const TimeEditor &timeEditor(int index) const;

    MainToolbar *toolbar = nullptr;
    QComboBox *fileTypeFilter = nullptr;
    // Files: drive, folder, file list and the selection buttons.
    QGroupBox *filesPanel = nullptr;
    DriveList *driveList = nullptr;
    FolderList *folderTree = nullptr;
    FileList *fileList = nullptr;
    QPushButton *selectAllButton = nullptr, *deselectButton = nullptr;
    // Picture preview.
    QGroupBox *previewPanel = nullptr;
    QCheckBox *previewEnabled = nullptr;
    PictureBox *previewBox = nullptr;
    // Name change.
    QGroupBox *namePanel = nullptr;
    QComboBox *nameModeList = nullptr;
    QLabel *nameCaption = nullptr, *firstNumberCaption = nullptr;
    QLineEdit *newNameText = nullptr, *firstNumberText = nullptr;
    QPushButton *renameButton = nullptr;
    // Extension change.
    QGroupBox *extensionPanel = nullptr;
    QComboBox *extensionModeList = nullptr;
    QLabel *extensionCaption = nullptr;
    QLineEdit *newExtensionText = nullptr;
    QPushButton *extensionButton = nullptr;
    // Dates and times.
    QGroupBox *timesPanel = nullptr, *timesRule = nullptr;
    QTabWidget *timeTabs = nullptr;
    TimeEditor creationTime, accessTime, writeTime;
    QCheckBox *manualTime = nullptr;
    QPushButton *timesButton = nullptr, *clockButton = nullptr;
    // Attributes.
    QGroupBox *attributesPanel = nullptr;
    QCheckBox *hiddenBox = nullptr, *archiveBox = nullptr, *systemBox = nullptr,
              *readOnlyBox = nullptr, *normalBox = nullptr;
    QPushButton *attributesButton = nullptr;

    StatusPanels *statusBar = nullptr;
    QTimer *clockTick = nullptr;

private:
    void setupBrowsing(QWidget *client, const FileSystem &fileSystem);
    void setupPreviewAndNames(QWidget *client);
    void setupTimes(QWidget *client);
    void setupTimeTab(QWidget *page, int tabIndex);
    void setupAttributes(QWidget *client);
    void nameControls();
    // A design place in twips, in pixels at the screen's dpi.
    QRect at(int left, int top, int width, int height) const;

    qreal m_dpi = 96;
    int m_tabBarHeight = 0;
};
