// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/folderindex.h"
#include "core/rename/foldernaming.h"
#include "core/rename/renamebatch.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the run will do with one row of a batch.
enum class RowStatus : quint8 {
    Renamed,   // "ok"
    Unchanged, // "inchangé": the new name is the current one
    Taken,     // "existe déjà": a file not renamed before this row holds the name; stops the run
    Duplicate, // "en double": an earlier row of the batch gave the same name; stops the run
    NameRefused,   // "nom refusé": not a plain file name, or too long; the run goes on
    NumberInvalid, // "numéro non valide": the same name as the row before, whose running number
                   // could not be increased; stops the run
    Missing,       // "introuvable": the file is no longer in the folder; the run goes on
    NoNewName,     // the row's own refusal ("pas de date de prise de vue" …); the run goes on
    NotReached,    // "non traité": after the row that stops the run
};

struct RenameOutcome
{
    QList<RowStatus> rows;  // one per row of the batch, in its order
    qsizetype stopRow = -1; // the row whose taken name stops the run; -1: the run goes to the end
    qsizetype renamed = 0, unchanged = 0, refused = 0, notReached = 0;
};

// What running `batch` in `folder` will do, row by row: the same rules as the run (each row a
// no-replace rename in order, a taken name stopping it, any other failure skipping the row),
// without touching anything.
RenameOutcome predictRenameOutcome(const RenameBatch &batch, const FolderNaming &folder);
// The same with the folder's names numbered beforehand (made while the batch was planned).
RenameOutcome predictRenameOutcome(const RenameBatch &batch, FolderIndex folder);

namespace RenameOutcomeText {

QString status(RowStatus status); // "ok", "existe déjà", ...
// The same for one row, a row with no new name telling why ("pas de date de prise de vue" …).
QString status(RowStatus status, const RenameRow &row);
// True for every status the user should look at before running the batch.
bool isProblem(RowStatus status);
// "1 204 fichiers : 1 180 renommés, 20 inchangés, 4 refusés", and where the run will stop.
QString summary(const RenameOutcome &outcome);

} // namespace RenameOutcomeText
