// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "platform/filesystem.h"

#include <QTreeWidget>

#include <optional>

// The folder list (folderTree): the open folder, its ancestors and its subfolders. A single click
// only highlights a folder (Click); a double click or Enter opens it (Change).
class FolderList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FolderList(const FileSystem &fileSystem, QWidget *parent = nullptr);

    QByteArray folder() const { return m_folder; }
    // Opens a folder: shows it even when its subfolders cannot be read, and raises Change when
    // the folder is another one. Returns the error of the subfolder reading.
    AppError setFolder(const QByteArray &folder);
    // Reads the subfolders of the open folder again.
    AppError refresh();
    // Hidden folders (a dot name or a stored hidden bit) are listed only when this is on.
    AppError setShowHidden(bool show);
    bool showsHidden() const { return m_showHidden; }
    QByteArray highlightedFolder() const;
    // While Change is being raised: the listing of the new folder's files, read in the same
    // pass as its subfolders, for the file list to take instead of reading the folder again.
    std::optional<FolderTable> takeFreshListing();

Q_SIGNALS:
    void folderChanged();
    void folderClicked();
    // The pop-up menu is asked for: a right press, the Menu key or Shift+F10.
    void menuRequested(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Where a pop-up asked for from the keyboard opens: at the entry with the focus.
    QPoint keyboardMenuPosition() const;
    AppError rebuild(std::optional<SubfolderListing> listing = std::nullopt);
    void openItem(QTreeWidgetItem *item);

    const FileSystem &m_fileSystem;
    QByteArray m_folder;
    std::optional<FolderTable> m_freshListing;
    bool m_showHidden = false;
};
