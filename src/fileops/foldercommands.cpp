/*
 * Copies, moves or deletes the folder shown in the window, through Module1's folder operations.
 * Move and delete first refuse folders that FolderRules marks as protected against m_home, and
 * mount points, before any question is asked. Copy and move then ask for a destination, which is
 * kept in StateRecord as the starting point of the next pick. After a successful move or delete,
 * goUp moves the window to the parent folder, since the shown folder is gone. The paths that reach
 * the end of a command reread both lists in closingRefresh.
 */
#include "fileops/foldercommands.h"

#include "app/browsing.h"
#include "app/dialogs.h"
#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/form1ui.h"
#include "app/staterecord.h"
#include "app/waitcursor.h"
#include "fileops/folderrules.h"
#include "fileops/module1.h"

FolderCommands::FolderCommands(Form1Ui &ui, StateRecord &state, Dialogs &dialogs,
                               Browsing &browsing, Module1 &module1, const QByteArray &home)
    : m_ui(ui), m_state(state), m_dialogs(dialogs), m_browsing(browsing), m_module1(module1),
      m_home(home)
{
}

void FolderCommands::copierep()
{
    if (confirmed(QStringLiteral("Copier le répertoire ?"),
                  QStringLiteral("Confirmation de copie de répertoire"))) {
        // Cancelling the picker returns at once, so closingRefresh is skipped on this path.
        const std::optional<QByteArray> destination = pickDestination();
        if (!destination)
            return;
        // Copy and move trim spaces from both paths before handing them on; the delete below
        // passes the shown folder as it is.
        m_module1.shellCopy(FolderRules::trimSpaces(m_ui.shownFolder()),
                            FolderRules::trimSpaces(*destination));
    }
    closingRefresh();
}

void FolderCommands::deplacrep()
{
    // The conditions are checked in order and stop at the first one that holds, so a protected
    // folder is refused without asking whether it is a mount point, and the user sees at most one
    // refusal.
    if (refusedAsProtected(QStringLiteral("Impossibilité de déplacer ce repertoire !")) ||
        refusedAsMountPoint(QStringLiteral("Ce répertoire est le point de montage d'un volume : "
                                           "il ne peut pas être déplacé.")))
        return;
    if (confirmed(QStringLiteral("Déplacer le répertoire ?"),
                  QStringLiteral("Confirmation de déplacement de repertoire"))) {
        const std::optional<QByteArray> destination = pickDestination();
        if (!destination)
            return;
        // The window stays on a folder that is still there.
        if (m_module1.shellMove(FolderRules::trimSpaces(m_ui.shownFolder()),
                                FolderRules::trimSpaces(*destination)) == ShellResult::Success)
            goUp();
    }
    closingRefresh();
}

void FolderCommands::supreper()
{
    if (refusedAsProtected(QStringLiteral("Impossibilité de supprimer ce repertoire !")) ||
        refusedAsMountPoint(QStringLiteral("Ce répertoire est le point de montage d'un volume : "
                                           "il ne peut pas être supprimé.")))
        return;
    if (confirmed(QStringLiteral("Supprimer le répertoire ?"),
                  QStringLiteral("Confirmation de suppression de fichier"))) {
        // shellDelete asks its own question with Yes and No, so deleting a folder takes two
        // confirmations. Only a successful result moves the window up.
        if (m_module1.shellDelete(m_ui.shownFolder()) == ShellResult::Success)
            goUp();
    }
    closingRefresh();
}

bool FolderCommands::refusedAsProtected(const QString &text)
{
    if (!FolderRules::isProtected(m_ui.shownFolder(), m_home))
        return false;
    m_dialogs.refuse(text);
    return true;
}

// A volume's root (a USB stick, a bind) is neither moved nor emptied through its mount point.
bool FolderCommands::refusedAsMountPoint(const QString &text)
{
    if (!m_module1.isMountPoint(m_ui.shownFolder()))
        return false;
    m_dialogs.refuse(text);
    return true;
}

bool FolderCommands::confirmed(const QString &text, const QString &title)
{
    return m_dialogs.message(text, title, MessageIcon::None, MessageButtons::OkCancel) ==
           Answer::Ok;
}

std::optional<QByteArray> FolderCommands::pickDestination()
{
    const QByteArray start =
        m_state.destination.isEmpty() ? m_ui.shownFolder() : m_state.destination;
    const std::optional<QByteArray> chosen = m_module1.browseFolder(start);
    if (chosen)
        m_state.destination = *chosen;
    return chosen;
}

// After a move or a delete that succeeded; the root stays where it is.
void FolderCommands::goUp()
{
    const QByteArray current = m_ui.shownFolder();
    const QByteArray parent = FolderRules::parentFolder(current);
    // At the root, parentFolder returns the folder itself, and the window stays where it is.
    if (parent == current)
        return;
    if (const AppError error = m_ui.Dir1->setFolder(parent))
        m_dialogs.reportError(error);
}

void FolderCommands::closingRefresh()
{
    WaitCursor wait;
    m_browsing.razdetails();
    // Both lists are refreshed even when the first refresh fails. The file list's error takes
    // precedence, and the folder list's error is used only when the file list read without error.
    AppError error = m_ui.File1->refresh();
    const AppError folderError = m_ui.Dir1->refresh();
    if (!error)
        error = folderError;
    error = m_browsing.totalsAfterReading(error);
    // The cursor is restored before the error dialog so that the dialog does not appear under a
    // busy cursor.
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}
