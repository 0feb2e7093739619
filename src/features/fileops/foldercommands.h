// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class BatchRecorder;
class Browsing;
class Dialogs;
class MainWindowControls;
class FolderOperations;
class UndoJournal;
struct WindowState;

// The folder commands: copyFolder and moveFolder copy or move the current folder into a folder
// the user picks, deleteFolder deletes it. Moving and deleting refuse the protected folders and
// end one level up.
class FolderCommands
{
public:
    FolderCommands(MainWindowControls &ui, WindowState &state, Dialogs &dialogs, Browsing &browsing,
                   FolderOperations &folderOperations, const QByteArray &home,
                   UndoJournal *undoJournal = nullptr);

    void copyShownFolder();
    void moveShownFolder();
    void deleteShownFolder();

private:
    // Undo: the folder's move or copy on disk before it starts; false when the user would
    // rather not go on without a journal.
    bool journalFolder(const QString &command, const QByteArray &source,
                       const QByteArray &destination, BatchRecorder *recorder);
    static QByteArray nameOf(const QByteArray &folder);
    bool refusedAsProtected(const QString &text);
    bool refusedAsMountPoint(const QString &text);
    bool confirmed(const QString &text, const QString &title);
    std::optional<QByteArray> pickDestination();
    void goUp();
    void closingRefresh();

    MainWindowControls &m_ui;
    WindowState &m_state;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    FolderOperations &m_folderOperations;
    QByteArray m_home;
    UndoJournal *m_undoJournal;
};
