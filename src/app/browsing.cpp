/*
 * Handles the browsing column's reactions. Drive, folder, click and filter changes read File1
 * again, reset the selection details and recount the totals in status panels 1 and 2. An error
 * from reading the list and one from counting are merged so that the reading's error wins, and
 * each reaction reports at most one error through Dialogs. When a chosen drive cannot be opened,
 * driveChange falls back to the drive of the shown folder, with a flag that stops the reset from
 * re-entering itself.
 */
#include "app/browsing.h"

#include "app/dialogs.h"
#include "app/drivelist.h"
#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/form1ui.h"
#include "app/picturebox.h"
#include "app/staterecord.h"
#include "app/statuspanels.h"
#include "app/statustexts.h"
#include "app/waitcursor.h"
#include "platform/filesystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

Browsing::Browsing(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem, Dialogs &dialogs)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs)
{
}

AppError Browsing::totaux()
{
    FileList *list = m_ui.File1;
    // The count reaches panel 1 before any size is summed, so the count stays current even when a
    // size later fails.
    m_state.compteur = list->count();
    m_ui.SBar1->setPanelText(1, StatusTexts::fileCount(m_state.compteur));
    qint64 total = 0;
    for (int row = 0; row < list->count(); ++row) {
        const ListedFile &file = list->entry(row);
        // A negative size stops the loop and returns that file's errno as an error, leaving panel
        // 2 as it was. Files of 10, 20 and 30 bytes give panel 2 a total of 60.
        if (file.size < 0)
            return FileSystem::errorFromErrno(file.sizeErrno);
        total += file.size;
    }
    m_ui.SBar1->setPanelText(2, StatusTexts::totalSize(total));
    return {};
}

AppError Browsing::totalsAfterReading(const AppError &readError)
{
    const AppError totalsError = totaux();
    // totaux() runs even after a failed read, so the emptied list gets counted; its own error
    // surfaces only when the read succeeded.
    return readError ? readError : totalsError;
}

AppError Browsing::relist()
{
    const AppError error = m_ui.File1->refresh();
    if (error)
        totaux(); // an empty list cannot fail to count
    return error;
}

void Browsing::razdetails()
{
    clearDetails(true, true);
}

void Browsing::clearDetails(bool clearPreview, bool clearCheck8)
{
    for (int panel : {5, 4, 3})
        m_ui.SBar1->setPanelText(panel, QString());
    for (QLineEdit *box : {m_ui.Text1, m_ui.Text2, m_ui.Text4})
        box->clear();
    for (QCheckBox *box :
         {m_ui.Check1, m_ui.Check2, m_ui.Check3, m_ui.Check4, m_ui.Check5, m_ui.Check6})
        box->setChecked(false);
    if (clearCheck8)
        m_ui.Check8->setChecked(false);
    if (clearPreview)
        m_ui.Picture2->clearDrawing();
}

void Browsing::setSourceToolTip()
{
    m_ui.File1->setToolTip(QStringLiteral("Selectionner le(s) fichier(s) source"));
}

QByteArray Browsing::folderForDrive(int driveIndex) const
{
    // The working folder is the drive's current folder when it lies on that drive.
    const QByteArray current = m_fileSystem.currentFolder();
    if (m_ui.Drive1->indexForFolder(current) == driveIndex)
        return current;
    // Otherwise the drive's mount point is used. driveIndex must be a valid index into volumes().
    return m_ui.Drive1->volumes().at(driveIndex).mountPoint;
}

void Browsing::driveChange()
{
    const Volume *volume = m_ui.Drive1->currentVolume();
    const int index = m_ui.Drive1->driveIndex();
    // A missing or unready volume gives an empty target, which falls through to the revert below.
    const QByteArray target = volume && volume->ready ? folderForDrive(index) : QByteArray();
    if (!target.isEmpty() && m_fileSystem.isFolder(target)) {
        m_ui.Dir1->setFolder(target);
        return;
    }
    // A drive that cannot be opened: back to the drive of the folder shown, silently.
    const int previous = m_ui.Drive1->indexForFolder(m_ui.Dir1->folder());
    // No revert when the shown folder's drive is unknown or already selected. The flag stops the
    // driveChanged raised by setDriveIndex from starting a second revert.
    if (m_revertingDrive || previous < 0 || previous == index)
        return;
    m_revertingDrive = true;
    m_ui.Drive1->setDriveIndex(previous);
    m_revertingDrive = false;
}

void Browsing::followDriveOfFolder()
{
    // A folder reached through a mount point lies on another volume: show that drive without
    // raising the drive change.
    const int index = m_ui.Drive1->indexForFolder(m_ui.Dir1->folder());
    if (index >= 0 && index != m_ui.Drive1->driveIndex()) {
        const QSignalBlocker blocker(m_ui.Drive1);
        m_ui.Drive1->setDriveIndex(index);
    }
}

void Browsing::folderChange()
{
    WaitCursor wait;
    followDriveOfFolder();
    setSourceToolTip();
    // Keeps the preview picture but clears the other details and Check8.
    clearDetails(false, true);
    const AppError error = totalsAfterReading(
        m_ui.File1->setFolder(m_ui.Dir1->folder(), m_ui.Dir1->takeFreshListing()));
    // The busy cursor is restored before any error box appears.
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}

void Browsing::dirClick()
{
    // Reading comes before the details reset, and the totals follow both.
    const AppError readError = m_ui.File1->refresh();
    razdetails();
    if (const AppError error = totalsAfterReading(readError))
        m_dialogs.reportError(error);
}

void Browsing::filterChange()
{
    // The counter is zeroed before the pattern is tried, whatever the outcome.
    m_state.compteur = 0;
    AppError error;
    const bool applied = m_ui.File1->setPattern(m_ui.Combo10->currentText(), &error);
    // A refused pattern changes nothing; a folder that cannot be listed is left empty, counted.
    if (applied || error) {
        razdetails();
        error = totalsAfterReading(error);
    }
    // The warning appears both for a refused pattern and for a folder that cannot be listed under
    // the new pattern. An applied pattern that reads cleanly shows nothing.
    if (!applied || error)
        m_dialogs.message(QStringLiteral("Format non reconnu"), QStringLiteral("Attention"),
                          MessageIcon::Stop, MessageButtons::Ok);
}
