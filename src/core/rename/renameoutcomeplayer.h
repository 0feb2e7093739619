// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/folderindex.h"
#include "core/rename/renamebatch.h"
#include "core/rename/renameoutcome.h"

// Plays the rows of a batch in advance, one after another in batch order, so that each row's
// status is known as soon as the row is planned.
class RenameOutcomePlayer
{
public:
    RenameOutcomePlayer(FolderIndex folder, qsizetype expectedRows);

    // The next `count` rows of the batch.
    void play(const RenameRow *rows, qsizetype count);
    // What the run will do with the rows played so far.
    const RenameOutcome &outcome() const { return m_outcome; }
    RenameOutcome takeOutcome() { return std::move(m_outcome); }

private:
    // A row's names hashed once for their fetches and their lookups.
    struct NameHashes
    {
        size_t name = 0;
        size_t newName = 0;
    };
    void playOne(const RenameRow &row, const NameHashes *hashes);
    RowStatus statusOf(const RenameRow &row, const NameHashes *hashes);

    FolderIndex m_folder;
    RenameOutcome m_outcome;
    bool m_numberAdvanced = true; // the row before the next one increased the running number
};
