// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/fileops/filetransfers.h"

#include "core/common/attributetable.h"

#include "core/common/errorcatalogue.h"
#include "core/common/pathjoin.h"
#include "core/fileops/freespacerule.h"
#include "features/fileops/folderoperations.h"
#include "platform/filesystem.h"
#include "platform/undojournal.h"
#include "widgets/browsing.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/undorecording.h"
#include "widgets/windowstate.h"

#include <QCheckBox>

#include <cerrno>

namespace {

const QString NoSelection = QStringLiteral("Selectionner un fichier!");
const QString DiskFullQuestion = QStringLiteral("Disque plein.Veuillez le remplacer et tapez Ok");

// Anything but OK counts as a refusal.
bool confirm(Dialogs &dialogs, const QString &text, const QString &title)
{
    return dialogs.message(text, title, MessageIcon::None, MessageButtons::OkCancel) == Answer::Ok;
}

} // namespace

FileTransfers::FileTransfers(MainWindowControls &ui, WindowState &state,
                             const FileSystem &fileSystem, Dialogs &dialogs, Browsing &browsing,
                             FolderOperations &folderOperations, UndoJournal *undoJournal)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_browsing(browsing),
      m_folderOperations(folderOperations), m_undoJournal(undoJournal)
{
}

void FileTransfers::copySelected()
{
    transfer(Kind::Copy);
}

void FileTransfers::moveSelected()
{
    transfer(Kind::Move);
}

void FileTransfers::transfer(Kind kind)
{
    // Without a selection the user is told and nothing else is done, not even the closing refresh.
    if (!m_state.anySelected) {
        m_dialogs.refuse(NoSelection);
        return;
    }
    const bool copy = kind == Kind::Copy;
    if (confirm(m_dialogs,
                copy ? QStringLiteral("Copier le(s) fichier(s) ?")
                     : QStringLiteral("Déplacer le(s) fichier(s) ?"),
                copy ? QStringLiteral("Confirmation de copie de fichier")
                     : QStringLiteral("Confirmation de déplacement de fichier"))) {
        // An error is reported and the list is re-read, since the files before the failing one may
        // already have been moved or copied.
        if (const AppError error = transferSelected(kind)) {
            m_dialogs.reportError(error);
            m_ui.fileList->refresh();
        }
    }
    // Runs after OK and after Cancel alike, so the selection details are cleared either way.
    closingRefresh();
}

AppError FileTransfers::transferSelected(Kind kind)
{
    // The picker opens at the last destination, or at the shown folder the first time.
    const QByteArray start =
        m_state.destination.isEmpty() ? m_ui.shownFolder() : m_state.destination;
    const std::optional<QByteArray> chosen = m_folderOperations.pickFolder(start);
    // Cancelling the picker clears the selection flag and ends without an error.
    if (!chosen) {
        m_state.anySelected = false;
        return {};
    }
    m_state.destination = *chosen;
    // A destination that cannot be listed is refused before anything is copied into it.
    if (const AppError error = m_fileSystem.listFiles(m_state.destination).error)
        return error;
    // The prefixes are kept in members because journalTransfers and transferOne both build paths
    // from them, so they must be set before either runs.
    m_sourcePrefix = withTrailingSeparator(m_ui.shownFolder());
    m_destinationPrefix = withTrailingSeparator(m_state.destination);
    // queryFreeSpace asks about this mount point.
    m_state.destinationMount = m_fileSystem.mountPointOf(m_state.destination);
    const QList<int> rows = m_ui.fileList->selectedRowsInOrder();
    BatchRecorder recorder;
    // When the journal does not start, the batch ends before any file is touched, with no error.
    if (!journalTransfers(kind, rows, &recorder))
        return {};
    return transferRows(kind, rows, recorder);
}

AppError FileTransfers::transferRows(Kind kind, const QList<int> &rows, BatchRecorder &recorder)
{
    // transferOne creates the wait cursor once a file fits and drops it before the disk-full
    // question, so it spans the files but never that dialog.
    std::optional<WaitCursor> wait;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        m_state.visitIndex = rows.at(i);
        Step step = Step::Done;
        const QByteArray &name = m_ui.fileList->entry(rows.at(i)).name;
        const AppError error = transferOne(kind, name, wait, &step);
        if (error || step == Step::Stop) {
            // The recorder is closed at index i, the entry that was not finished.
            recorder.close(i);
            return error;
        }
        // Retry decrements i, so the loop's ++i gives the same index back; the mount point is read
        // again because another disk may now be in place.
        if (step == Step::Retry) {
            --i; // the same file again, on the disk now in place
            m_state.destinationMount = m_fileSystem.mountPointOf(m_state.destination);
            continue;
        }
        // What an undo compares before removing a copy.
        EntryState made;
        // Only copies are recorded, and only when the new file's state could be read; its identity
        // is stored encoded for the undo.
        if (kind == Kind::Copy && !m_fileSystem.entryTimes(m_destinationPrefix + name, &made))
            recorder.made(i, made.identity.encoded());
        // progress gets the count done so far: 1 after the first file.
        recorder.progress(i + 1);
    }
    recorder.closeAll();
    // On success, the visit index goes past the last entry and the selection flag is cleared.
    m_state.visitIndex = m_ui.fileList->count();
    m_state.anySelected = false;
    return {};
}

bool FileTransfers::journalTransfers(Kind kind, const QList<int> &rows, BatchRecorder *recorder)
{
    // Without a journal, the transfer goes ahead unrecorded.
    if (!m_undoJournal)
        return true;
    QList<JournalStep> steps;
    steps.reserve(rows.size());
    for (const int row : rows) {
        const QByteArray &name = m_ui.fileList->entry(row).name;
        const QByteArray target = m_destinationPrefix + name;
        // All steps are written before any file is touched. A move step keeps the source folder,
        // the name and the full target; a copy step keeps the destination folder, the full source
        // and the name, as copyover when the target already exists at journaling time.
        if (kind == Kind::Move)
            steps.append({QStringLiteral("move"), m_sourcePrefix, name, target});
        else // a copy over a file replaces it for good: said by the undo
            steps.append({m_fileSystem.entryExists(target) ? QStringLiteral("copyover")
                                                           : QStringLiteral("copy"),
                          m_destinationPrefix, m_sourcePrefix + name, name});
    }
    return UndoRecording::start(m_undoJournal, m_dialogs,
                                kind == Kind::Move ? QStringLiteral("moveSelected")
                                                   : QStringLiteral("copySelected"),
                                steps, recorder);
}

AppError FileTransfers::transferOne(Kind kind, const QByteArray &name,
                                    std::optional<WaitCursor> &wait, Step *step)
{
    const QByteArray source = m_sourcePrefix + name;
    const QByteArray target = m_destinationPrefix + name;
    FileDetails details;
    // The source's size is read first, and an unreadable source ends the batch with that error.
    if (const AppError error = m_fileSystem.fileDetails(source, &details))
        return error;
    // Free space is asked again for every file, so each fit is judged on the current figure.
    queryFreeSpace();
    if (!FreeSpaceRule::fitsDirectly(details.size, m_state.freeBytes)) {
        wait.reset();
        // OK retries the same file and Cancel stops the batch; neither is an error.
        const Answer answer = m_dialogs.message(DiskFullQuestion, QStringLiteral("Kalmero"),
                                                MessageIcon::Exclamation, MessageButtons::OkCancel);
        *step = answer == Answer::Ok ? Step::Retry : Step::Stop;
        return {};
    }
    if (!wait)
        wait.emplace();
    // The copy carries the permissions and the stored attribute value as they are, as a move
    // does: written again here, another program's record would be rewritten or refused.
    return kind == Kind::Copy ? m_fileSystem.copyFile(source, target)
                              : m_fileSystem.moveFile(source, target);
}

// A failed query leaves the previous figures in place.
void FileTransfers::queryFreeSpace()
{
    // A disk that cannot be asked is judged by the figure measured last.
    DiskSpace space;
    if (!m_fileSystem.freeSpace(m_state.destinationMount, &space))
        m_state.freeBytes = FreeSpaceRule::freeBytes(space.bytesPerBlock, 1, space.freeBlocks);
}

void FileTransfers::deleteSelected()
{
    if (!m_state.anySelected) {
        m_dialogs.refuse(NoSelection);
        return;
    }
    if (confirm(m_dialogs, QStringLiteral("Supprimer le(s) fichier(s) ?"),
                QStringLiteral("Confirmation de suppression de fichier"))) {
        if (const AppError error = removeSelectedFiles()) {
            m_dialogs.reportError(error);
            m_ui.fileList->refresh();
        }
    }
    closingRefresh();
}

AppError FileTransfers::removeSelectedFiles()
{
    const WaitCursor wait;
    const QByteArray prefix = withTrailingSeparator(m_ui.shownFolder());
    const QList<int> rows = m_ui.fileList->selectedRowsInOrder();
    // Removing a name on Linux needs no change to the file: its attributes are left alone, so
    // that a failed delete, or another name of the same file, keeps them as they were.
    for (const int row : rows) {
        // visitIndex follows the row being deleted; the first error stops the loop, leaving later
        // files in place and visitIndex on the failed row.
        m_state.visitIndex = row;
        if (const AppError error = m_fileSystem.deleteFile(prefix + m_ui.fileList->entry(row).name))
            return error;
    }
    m_state.visitIndex = m_ui.fileList->count();
    return {};
}

void FileTransfers::closingRefresh()
{
    // The details are cleared before the list is re-read; the read result passes through
    // totalsAfterReading, and any error from it is reported.
    m_browsing.clearSelectionDetails();
    if (const AppError error = m_browsing.totalsAfterReading(m_ui.fileList->refresh()))
        m_dialogs.reportError(error);
}
