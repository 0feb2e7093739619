// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "widgets/waitcursor.h"

#include <QByteArray>

#include <optional>

class BatchRecorder;
class Browsing;
class Dialogs;
class FileSystem;
class MainWindowControls;
class FolderOperations;
class UndoJournal;
struct WindowState;

// The file commands: copySelected and moveSelected copy or move the selected files into a folder
// the user picks, checking the destination's free space before each file; deleteSelected deletes
// them.
class FileTransfers
{
public:
    FileTransfers(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
                  Dialogs &dialogs, Browsing &browsing, FolderOperations &folderOperations,
                  UndoJournal *undoJournal = nullptr);

    void copySelected();
    void moveSelected();
    void deleteSelected();

private:
    enum class Kind { Copy, Move };
    enum class Step { Done, Retry, Stop };

    void transfer(Kind kind);
    AppError transferSelected(Kind kind);
    AppError transferRows(Kind kind, const QList<int> &rows, BatchRecorder &recorder);
    // Undo: every file's move or copy on disk before the first one; false when the user would
    // rather not go on without a journal.
    bool journalTransfers(Kind kind, const QList<int> &rows, BatchRecorder *recorder);
    AppError transferOne(Kind kind, const QByteArray &name, std::optional<WaitCursor> &wait,
                         Step *step);
    void queryFreeSpace();
    AppError removeSelectedFiles();
    void closingRefresh();

    MainWindowControls &m_ui;
    WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    FolderOperations &m_folderOperations;
    QByteArray m_sourcePrefix;
    QByteArray m_destinationPrefix;
    UndoJournal *m_undoJournal;
};
