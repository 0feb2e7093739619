// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/undo/journalformat.h"

class Browsing;
class Dialogs;
class FileSystem;
class QAction;
class UndoJournal;
struct StoredBatch;

// Undo ("Annuler : …", Ctrl+Z) and redo ("Rétablir", Ctrl+Maj+Z) of the batches the journal
// keeps, and the start-up look at batches a crash cut. Each step goes back through the same
// file system calls as its command; what changed since is left as it is and said at the end.
class UndoHistory
{
public:
    // Without a journal there is nothing to undo: the entries stay greyed.
    UndoHistory(const FileSystem &fileSystem, Dialogs &dialogs, Browsing &browsing,
                UndoJournal *journal, QAction *undoEntry, QAction *redoEntry);

    void undoLast();
    void redoLast();
    // The entries' texts and whether they can be chosen, from what the journal holds now.
    void refreshEntries();
    // Journals that cannot be read are said and set aside; for each batch a crash cut, asks
    // whether to undo what it did or to keep the files as they are.
    void checkInterrupted();

private:
    void runBatch(const StoredBatch &batch, JournalRun run);

    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    UndoJournal *m_journal;
    QAction *m_undoEntry;
    QAction *m_redoEntry;
};
