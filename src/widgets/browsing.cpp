// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/browsing.h"

#include "core/common/statustexts.h"
#include "platform/filesystem.h"
#include "widgets/dialogs.h"
#include "widgets/drivelist.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/picturebox.h"
#include "widgets/statuspanels.h"
#include "widgets/waitcursor.h"
#include "widgets/windowstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

Browsing::Browsing(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
                   Dialogs &dialogs)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs)
{
}

AppError Browsing::refreshTotals()
{
    FileList *list = m_ui.fileList;
    m_state.visitIndex = list->count();
    m_ui.statusBar->setPanelText(1, StatusTexts::fileCount(m_state.visitIndex));
    qint64 total = 0;
    for (int row = 0; row < list->count(); ++row) {
        const FileTable::Record &file = list->entries().record(row);
        if (file.size < 0)
            return FileSystem::errorFromErrno(file.sizeErrno);
        total += file.size;
    }
    m_ui.statusBar->setPanelText(2, StatusTexts::totalSize(total));
    return {};
}

AppError Browsing::totalsAfterReading(const AppError &readError)
{
    const AppError totalsError = refreshTotals();
    return readError ? readError : totalsError;
}

AppError Browsing::relist()
{
    const AppError error = m_ui.fileList->refresh();
    if (error)
        refreshTotals(); // an empty list cannot fail to count
    return error;
}

void Browsing::clearSelectionDetails()
{
    clearDetails(true, true);
}

void Browsing::clearDetails(bool clearPreview, bool clearOneSelected)
{
    for (int panel : {5, 4, 3})
        m_ui.statusBar->setPanelText(panel, QString());
    for (QLineEdit *box : {m_ui.newNameText, m_ui.newExtensionText, m_ui.firstNumberText})
        box->clear();
    for (QCheckBox *box :
         {m_ui.hiddenBox, m_ui.archiveBox, m_ui.readOnlyBox, m_ui.normalBox, m_ui.systemBox})
        box->setChecked(false);
    m_state.anySelected = false;
    if (clearOneSelected)
        m_state.oneSelected = false;
    if (clearPreview)
        m_ui.previewBox->clearDrawing();
}

void Browsing::setSourceToolTip()
{
    m_ui.fileList->setToolTip(QStringLiteral("Selectionner le(s) fichier(s) source"));
}

QByteArray Browsing::folderForDrive(int driveIndex) const
{
    // The working folder is the drive's current folder when it lies on that drive.
    const QByteArray current = m_fileSystem.currentFolder();
    if (m_ui.driveList->indexForFolder(current) == driveIndex)
        return current;
    return m_ui.driveList->volumes().at(driveIndex).mountPoint;
}

void Browsing::driveChange()
{
    const Volume *volume = m_ui.driveList->currentVolume();
    const int index = m_ui.driveList->driveIndex();
    const QByteArray target = volume && volume->ready ? folderForDrive(index) : QByteArray();
    if (!target.isEmpty() && m_fileSystem.isFolder(target)) {
        m_ui.folderTree->setFolder(target);
        return;
    }
    // A drive that cannot be opened: back to the drive of the folder shown, silently.
    const int previous = m_ui.driveList->indexForFolder(m_ui.folderTree->folder());
    if (m_revertingDrive || previous < 0 || previous == index)
        return;
    m_revertingDrive = true;
    m_ui.driveList->setDriveIndex(previous);
    m_revertingDrive = false;
}

void Browsing::followDriveOfFolder()
{
    // A folder reached through a mount point lies on another volume: show that drive without
    // raising the drive change.
    const int index = m_ui.driveList->indexForFolder(m_ui.folderTree->folder());
    if (index >= 0 && index != m_ui.driveList->driveIndex()) {
        const QSignalBlocker blocker(m_ui.driveList);
        m_ui.driveList->setDriveIndex(index);
    }
}

void Browsing::folderChange()
{
    WaitCursor wait;
    followDriveOfFolder();
    setSourceToolTip();
    clearDetails(false, true);
    const AppError error = totalsAfterReading(
        m_ui.fileList->setFolder(m_ui.folderTree->folder(), m_ui.folderTree->takeFreshListing()));
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}

void Browsing::folderTreeClicked()
{
    // No message here: a failure to read the open folder was reported when it was opened, and a
    // box raised by a click would swallow the double click the user leaves the folder with.
    const AppError readError = m_ui.fileList->refresh();
    clearSelectionDetails();
    totalsAfterReading(readError);
}

void Browsing::filterChange()
{
    m_state.visitIndex = 0;
    AppError error;
    const bool applied = m_ui.fileList->setPattern(m_ui.fileTypeFilter->currentText(), &error);
    // A refused pattern changes nothing; a folder that cannot be listed is left empty, counted.
    if (applied || error) {
        clearSelectionDetails();
        error = totalsAfterReading(error);
    }
    if (!applied || error)
        m_dialogs.message(QStringLiteral("Format non reconnu"), QStringLiteral("Attention"),
                          MessageIcon::Stop, MessageButtons::Ok);
}

void Browsing::rereadFolder()
{
    WaitCursor wait;
    const AppError treeError = m_ui.folderTree->refresh();
    const AppError readError = m_ui.fileList->refresh();
    clearSelectionDetails();
    const AppError error = totalsAfterReading(treeError ? treeError : readError);
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}
