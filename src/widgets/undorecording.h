// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/undo/journalformat.h"

#include <QList>
#include <QString>

class BatchRecorder;
class Dialogs;
class UndoJournal;

namespace UndoRecording {

// Stores a command's batch in the undo journal before its first change and gives its
// recorder. With no journal or no step, the recorder records nothing. A journal that cannot be
// written is said: false when the user would rather not change the files without it.
// `label` is the history's text; empty, it is made from the command and the count of steps.
// `made`, when every step leaves the same state, is written once for all.
bool start(UndoJournal *journal, Dialogs &dialogs, const QString &command,
           const QList<JournalStep> &steps, BatchRecorder *recorder,
           const QString &label = QString(), const QString &started = QString(),
           const QByteArray &made = QByteArray());

} // namespace UndoRecording
