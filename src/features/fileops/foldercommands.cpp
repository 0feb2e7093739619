// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/fileops/foldercommands.h"

#include "core/common/pathjoin.h"
#include "core/fileops/folderrules.h"
#include "core/undo/undotexts.h"
#include "features/fileops/folderoperations.h"
#include "platform/undojournal.h"
#include "widgets/browsing.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/undorecording.h"
#include "widgets/waitcursor.h"
#include "widgets/windowstate.h"

FolderCommands::FolderCommands(MainWindowControls &ui, WindowState &state, Dialogs &dialogs,
                               Browsing &browsing, FolderOperations &folderOperations,
                               const QByteArray &home, UndoJournal *undoJournal)
    : m_ui(ui), m_state(state), m_dialogs(dialogs), m_browsing(browsing),
      m_folderOperations(folderOperations), m_home(home), m_undoJournal(undoJournal)
{
}

void FolderCommands::copyShownFolder()
{
    // A declined confirmation still falls through to closingRefresh below, while a cancelled pick
    // or a refused journal returns before it and leaves the lists as they were.
    if (confirmed(QStringLiteral("Copier le répertoire ?"),
                  QStringLiteral("Confirmation de copie de répertoire"))) {
        const std::optional<QByteArray> destination = pickDestination();
        if (!destination)
            return;
        const QByteArray source = FolderRules::trimSpaces(m_ui.shownFolder());
        // into ends in a separator so that into + nameOf(source) below names the copy's own path
        // inside the picked folder.
        const QByteArray into = withTrailingSeparator(FolderRules::trimSpaces(*destination));
        BatchRecorder recorder;
        // The journal entry is written before anything is copied; false means the user chose not
        // to go on without it, so nothing is copied or refreshed.
        if (!journalFolder(QStringLiteral("copyShownFolder"), source, into, &recorder))
            return;
        // Only a successful copy records the new tree's fingerprint, as entry 0 of the batch;
        // closeAll runs whatever the outcome.
        if (m_folderOperations.copyTree(source, FolderRules::trimSpaces(*destination)) ==
            OperationResult::Success)
            recorder.made(0, m_folderOperations.fingerprintOf(into + nameOf(source)));
        recorder.closeAll();
    }
    closingRefresh();
}

void FolderCommands::moveShownFolder()
{
    // Both refusals come before the confirmation, so a protected folder or a mount point is never
    // offered for moving; protection is checked first and only one refusal is shown.
    if (refusedAsProtected(QStringLiteral("Impossibilité de déplacer ce repertoire !")) ||
        refusedAsMountPoint(QStringLiteral("Ce répertoire est le point de montage d'un volume : "
                                           "il ne peut pas être déplacé.")))
        return;
    if (confirmed(QStringLiteral("Déplacer le répertoire ?"),
                  QStringLiteral("Confirmation de déplacement de repertoire"))) {
        const std::optional<QByteArray> destination = pickDestination();
        if (!destination)
            return;
        const QByteArray source = FolderRules::trimSpaces(m_ui.shownFolder());
        const QByteArray into = FolderRules::trimSpaces(*destination);
        BatchRecorder recorder;
        if (!journalFolder(QStringLiteral("moveShownFolder"), source, into, &recorder))
            return;
        // The result is kept so that the recorder is closed before goUp changes the shown folder.
        const int result = m_folderOperations.moveTree(source, into);
        recorder.closeAll();
        // The window stays on a folder that is still there.
        if (result == OperationResult::Success)
            goUp();
    }
    closingRefresh();
}

void FolderCommands::deleteShownFolder()
{
    if (refusedAsProtected(QStringLiteral("Impossibilité de supprimer ce repertoire !")) ||
        refusedAsMountPoint(QStringLiteral("Ce répertoire est le point de montage d'un volume : "
                                           "il ne peut pas être supprimé.")))
        return;
    if (confirmed(QStringLiteral("Supprimer le répertoire ?"),
                  QStringLiteral("Confirmation de suppression de fichier"))) {
        // deleteTree asks its own second question and returns Cancelled when it is declined, so
        // goUp runs only after a real deletion.
        if (m_folderOperations.deleteTree(m_ui.shownFolder()) == OperationResult::Success)
            goUp();
    }
    closingRefresh();
}

bool FolderCommands::journalFolder(const QString &command, const QByteArray &source,
                                   const QByteArray &destination, BatchRecorder *recorder)
{
    const QByteArray name = nameOf(source);
    const QByteArray into = withTrailingSeparator(destination);
    // Only the exact text "moveShownFolder" journals a move; any other command journals a copy.
    // The move step holds the source's parent, the folder's name and the destination; the copy
    // step holds the destination, the full source path and the name.
    const JournalStep step =
        command == QLatin1String("moveShownFolder")
            ? JournalStep{QStringLiteral("movefolder"),
                          withTrailingSeparator(FolderRules::parentFolder(source)), name, into}
            : JournalStep{QStringLiteral("copyfolder"), into, source, name};
    return UndoRecording::start(m_undoJournal, m_dialogs, command, {step}, recorder,
                                UndoTexts::batchLabel(command, 1, QString::fromLocal8Bit(name)));
}

// The text after the last '/': "/home/u/docs" gives "docs"; with no '/', lastIndexOf returns -1
// and the whole path comes back; a trailing '/' gives an empty name.
QByteArray FolderCommands::nameOf(const QByteArray &folder)
{
    return folder.mid(folder.lastIndexOf('/') + 1);
}

bool FolderCommands::refusedAsProtected(const QString &text)
{
    // Protection is judged against the home folder given at construction.
    if (!FolderRules::isProtected(m_ui.shownFolder(), m_home))
        return false;
    m_dialogs.refuse(text);
    return true;
}

// A volume's root (a USB stick, a bind) is neither moved nor emptied through its mount point.
bool FolderCommands::refusedAsMountPoint(const QString &text)
{
    if (!m_folderOperations.isMountPoint(m_ui.shownFolder()))
        return false;
    m_dialogs.refuse(text);
    return true;
}

bool FolderCommands::confirmed(const QString &text, const QString &title)
{
    // Any answer other than Ok, including closing the box, counts as a refusal.
    return m_dialogs.message(text, title, MessageIcon::None, MessageButtons::OkCancel) ==
           Answer::Ok;
}

std::optional<QByteArray> FolderCommands::pickDestination()
{
    // The picker opens at the last chosen destination, which the window state keeps across
    // commands, or at the shown folder before any choice; a cancelled pick leaves the remembered
    // one unchanged.
    const QByteArray start =
        m_state.destination.isEmpty() ? m_ui.shownFolder() : m_state.destination;
    const std::optional<QByteArray> chosen = m_folderOperations.pickFolder(start);
    if (chosen)
        m_state.destination = *chosen;
    return chosen;
}

// After a move or a delete that succeeded; the root stays where it is.
void FolderCommands::goUp()
{
    const QByteArray current = m_ui.shownFolder();
    const QByteArray parent = FolderRules::parentFolder(current);
    // A parent equal to the folder itself marks the root, which has nowhere to go up to.
    if (parent == current)
        return;
    // A failure to show the parent is reported here rather than returned, so the caller still
    // refreshes.
    if (const AppError error = m_ui.folderTree->setFolder(parent))
        m_dialogs.reportError(error);
}

void FolderCommands::closingRefresh()
{
    WaitCursor wait;
    m_browsing.clearSelectionDetails();
    AppError error = m_ui.fileList->refresh();
    const AppError folderError = m_ui.folderTree->refresh();
    // The file list's error wins; the folder tree's is reported only when the list refreshed
    // cleanly, so at most one error dialog opens.
    if (!error)
        error = folderError;
    error = m_browsing.totalsAfterReading(error);
    // The normal cursor comes back before the error dialog opens.
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}
