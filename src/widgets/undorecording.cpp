// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/undorecording.h"

#include "core/undo/undotexts.h"
#include "platform/undojournal.h"
#include "widgets/dialogs.h"

namespace UndoRecording {

// The recorder is emptied first, so every early return leaves one that records nothing. Only a
// journal that accepts the batch gets a bound recorder.
bool start(UndoJournal *journal, Dialogs &dialogs, const QString &command,
           const QList<JournalStep> &steps, BatchRecorder *recorder, const QString &label,
           const QString &started, const QByteArray &made)
{
    *recorder = BatchRecorder();
    if (!journal || steps.isEmpty())
        return true;
    const JournalHeader header{
        command, label.isEmpty() ? UndoTexts::batchLabel(command, steps.size()) : label, started,
        steps.size(), made};
    QString id;
    // When the journal refuses to start, the user is asked, and the answer decides the result. The
    // recorder stays empty in that case.
    if (const AppError error = journal->start(header, steps, &id))
        return dialogs.message(UndoTexts::journalRefused(error.description()),
                               QStringLiteral("Kalmero"), MessageIcon::Exclamation,
                               MessageButtons::YesNo) == Answer::Ok;
    *recorder = BatchRecorder(journal, id, JournalState{}, steps.size());
    return true;
}

} // namespace UndoRecording
