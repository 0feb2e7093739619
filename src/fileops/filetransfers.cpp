/*
 * Copies, moves and deletes the files selected in File1, each command first refusing when Check6
 * is unchecked and then asking for OK or Cancel. For copy and move, transferSelected asks Module1
 * for a destination, stores it in the shared StateRecord, and hands each selected row to
 * transferOne, which measures the free space on the destination's mount point before each file and
 * can retry the same file after a disk change. The first error stops the loop; it is reported and
 * File1 is read again. Each command ends with closingRefresh, which resets Browsing's details and
 * recomputes the totals from a fresh read of File1.
 */
#include "fileops/filetransfers.h"

#include "app/attributetable.h"

#include "app/browsing.h"
#include "app/dialogs.h"
#include "app/errorcatalogue.h"
#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/form1ui.h"
#include "app/pathjoin.h"
#include "app/staterecord.h"
#include "fileops/freespacerule.h"
#include "fileops/module1.h"
#include "platform/filesystem.h"

#include <QCheckBox>

#include <cerrno>

namespace {

const QString NoSelection = QStringLiteral("Selectionner un fichier!");
const QString DiskFullQuestion = QStringLiteral("Disque plein.Veuillez le remplacer et tapez Ok");

bool confirm(Dialogs &dialogs, const QString &text, const QString &title)
{
    return dialogs.message(text, title, MessageIcon::None, MessageButtons::OkCancel) == Answer::Ok;
}

} // namespace

FileTransfers::FileTransfers(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem,
                             Dialogs &dialogs, Browsing &browsing, Module1 &module1)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_browsing(browsing),
      m_module1(module1)
{
}

void FileTransfers::cop()
{
    transfer(Kind::Copy);
}

void FileTransfers::depl()
{
    transfer(Kind::Move);
}

void FileTransfers::transfer(Kind kind)
{
    // Check6 is the guard for both copy and move: when it is unchecked, the user gets the shared
    // refusal and no dialog is opened.
    if (!m_ui.Check6->isChecked()) {
        m_dialogs.refuse(NoSelection);
        return;
    }
    const bool copy = kind == Kind::Copy;
    if (confirm(m_dialogs,
                copy ? QStringLiteral("Copier le(s) fichier(s) ?")
                     : QStringLiteral("Déplacer le(s) fichier(s) ?"),
                copy ? QStringLiteral("Confirmation de copie de fichier")
                     : QStringLiteral("Confirmation de déplacement de fichier"))) {
        // On an error, File1 is read again here and then once more by closingRefresh, so the list
        // shows what was really transferred before the failure.
        if (const AppError error = transferSelected(kind)) {
            m_dialogs.reportError(error);
            m_ui.File1->refresh();
        }
    }
    closingRefresh();
}

AppError FileTransfers::transferSelected(Kind kind)
{
    // The folder picker opens on the last destination used, or on the shown folder when no
    // destination has been chosen yet.
    const QByteArray start =
        m_state.destination.isEmpty() ? m_ui.shownFolder() : m_state.destination;
    const std::optional<QByteArray> chosen = m_module1.browseFolder(start);
    // Cancelling the picker clears Check6 and counts as success, so no error is reported, but
    // transfer still runs closingRefresh.
    if (!chosen) {
        m_ui.Check6->setChecked(false);
        return {};
    }
    m_state.destination = *chosen;
    // File4 is moved to the destination before any file is touched; if that fails, nothing is
    // copied or moved.
    if (const AppError error = m_ui.File4->setFolder(m_state.destination))
        return error;
    // Both prefixes are built once here, and transferOne joins each name straight onto them.
    m_sourcePrefix = withTrailingSeparator(m_ui.shownFolder());
    m_destinationPrefix = withTrailingSeparator(m_state.destination);
    // racine is the mount point whose free space queryFreeSpace measures before each file.
    m_state.racine = m_fileSystem.mountPointOf(m_state.destination);
    // The wait cursor starts empty. transferOne creates it at the first file that fits and drops
    // it before the disk-full question, so the question never appears under a busy cursor.
    std::optional<WaitCursor> wait;
    const QList<int> rows = m_ui.File1->selectedRowsInOrder();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        m_state.compteur = rows.at(i);
        Step step = Step::Done;
        if (const AppError error =
                transferOne(kind, m_ui.File1->entry(rows.at(i)).name, wait, &step))
            return error;
        if (step == Step::Stop)
            return {};
        // The decrement and the loop's increment cancel out. With rows {2, 5, 7} and a retry at i
        // = 1, i falls to 0 and rises back to 1, so row 5 is tried again. The mount point is
        // looked up again because the replacement disk may be mounted somewhere else.
        if (step == Step::Retry) {
            --i; // the same file again, on the disk now in place
            m_state.racine = m_fileSystem.mountPointOf(m_state.destination);
        }
    }
    // compteur ends at the list's count, one past the last row, once every selected file has gone
    // through.
    m_state.compteur = m_ui.File1->count();
    m_ui.Check6->setChecked(false);
    return {};
}

AppError FileTransfers::transferOne(Kind kind, const QByteArray &name,
                                    std::optional<WaitCursor> &wait, Step *step)
{
    const QByteArray source = m_sourcePrefix + name;
    const QByteArray target = m_destinationPrefix + name;
    FileDetails details;
    if (const AppError error = m_fileSystem.fileDetails(source, &details))
        return error;
    queryFreeSpace();
    // A 4096-byte file against 4000 free bytes does not fit, so the user is asked to replace the
    // disk and nothing is written.
    if (!FreeSpaceRule::fitsDirectly(details.size, m_state.espacelibre)) {
        wait.reset();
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
    DiskSpace space;
    if (!m_fileSystem.freeSpace(m_state.racine, &space)) {
        // Linux reports blocks, not sectors. Sectors per cluster is set to 1 and the block size
        // goes in as bytes per sector, so the free space is block size × free blocks, for example
        // 4096 × 1000 = 4,096,000 bytes.
        m_state.secteursparcluster = 1;
        m_state.octetsparsecteur = space.bytesPerBlock;
        m_state.clusterslibres = space.freeBlocks;
        m_state.totalclusters = space.totalBlocks;
    }
    // This runs even when the query failed, so the free space is then worked out again from the
    // figures of the previous query.
    m_state.espacelibre = FreeSpaceRule::freeBytes(
        m_state.octetsparsecteur, m_state.secteursparcluster, m_state.clusterslibres);
}

void FileTransfers::supp()
{
    if (!m_ui.Check6->isChecked()) {
        m_dialogs.refuse(NoSelection);
        return;
    }
    if (confirm(m_dialogs, QStringLiteral("Supprimer le(s) fichier(s) ?"),
                QStringLiteral("Confirmation de suppression de fichier"))) {
        if (const AppError error = deleteSelected()) {
            m_dialogs.reportError(error);
            m_ui.File1->refresh();
        }
    }
    closingRefresh();
}

AppError FileTransfers::deleteSelected()
{
    // One wait cursor covers the whole delete, because no question is asked partway through.
    const WaitCursor wait;
    const QByteArray prefix = withTrailingSeparator(m_ui.shownFolder());
    const QList<int> rows = m_ui.File1->selectedRowsInOrder();
    // Removing a name on Linux needs no change to the file: its attributes are left alone, so
    // that a failed delete, or another name of the same file, keeps them as they were.
    for (const int row : rows) {
        m_state.compteur = row;
        // The first failure ends the loop. Files deleted before it stay deleted, and compteur is
        // left on the row that failed.
        if (const AppError error = m_fileSystem.deleteFile(prefix + m_ui.File1->entry(row).name))
            return error;
    }
    m_state.compteur = m_ui.File1->count();
    return {};
}

void FileTransfers::closingRefresh()
{
    m_browsing.razdetails();
    // The error from the fresh read is passed through totalsAfterReading, which returns the error
    // that is reported, if any.
    if (const AppError error = m_browsing.totalsAfterReading(m_ui.File1->refresh()))
        m_dialogs.reportError(error);
}
