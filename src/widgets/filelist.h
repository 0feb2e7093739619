// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/common/filelisting.h"
#include "core/common/filepattern.h"
#include "platform/filesystem.h"

#include <QListView>

#include <optional>

class FileListModel;

// The file list: the files of one folder that match a pattern, hidden and system
// files left out unless shown, in natural order, with extended multiple selection.
class FileList : public QListView
{
    Q_OBJECT
public:
    explicit FileList(const FileSystem &fileSystem, QWidget *parent = nullptr);

    QByteArray folder() const { return m_folder; }
    QString pattern() const { return m_pattern.text(); }
    bool showsHidden() const { return m_showHidden; }
    bool showsSystem() const { return m_showSystem; }

    // Every reading below takes its folder and settings even when the folder cannot be listed;
    // the list is then empty and the reading returns the error.

    // Reads another folder (or takes its listing read just before).
    AppError setFolder(const QByteArray &folder, std::optional<FolderTable> listing = {});
    // Applies a pattern; a pattern the list refuses leaves the pattern and the entries as they
    // were. Returns false when the pattern is refused or the folder cannot be listed.
    bool setPattern(const QString &text, AppError *error = nullptr);
    AppError setShowHiddenAndSystem(bool hidden, bool system);
    // Reads the folder again; nothing is selected afterwards.
    AppError refresh();

    int count() const;
    // The entry at `row`, made on demand: the list keeps its names packed.
    ListedFile entry(int row) const;
    // Its name's bytes, valid until the list is read again.
    QByteArrayView entryName(int row) const;
    const FileTable &entries() const;
    QList<int> selectedRowsInOrder() const;
    // The names of the selected entries, in list order.
    QList<QByteArray> selectedNamesInOrder() const;
    int selectedCountFast() const;
    // The entry with the focus; -1 when none has it.
    int currentRow() const;
    void selectAllEntries();
    void selectRow(int row, bool keepOthers = false);

Q_SIGNALS:
    // A change of the selection (the list's Click): by the user, once per mouse or key action,
    // or by the program, once per marking call.
    void selectionClicked();
    // The pop-up menu is asked for: a right press, the Menu key or Shift+F10.
    void menuRequested(const QPoint &globalPos);
    void entryDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;

private:
    // Where a pop-up asked for from the keyboard opens: at the entry with the focus.
    QPoint keyboardMenuPosition() const;
    AppError read(const QByteArray &folder, const FilePattern &pattern, bool hidden, bool system,
                  std::optional<FolderTable> listing = {});
    template <typename Handler> void userAction(Handler handler);

    const FileSystem &m_fileSystem;
    FileListModel *m_model;
    QByteArray m_folder;
    FilePattern m_pattern;
    bool m_showHidden = false;
    bool m_showSystem = false;
    int m_userActionDepth = 0;
    bool m_selectionChangedInAction = false;
};
