// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/undo/journalformat.h"

#include <QList>

// Which stored batch an undo or a redo takes, and which batches a new one pushes out. States
// are oldest first.
namespace UndoHistoryRule {

constexpr qsizetype Kept = 20;

// The newest batch not undone, closed; -1 when none.
qsizetype nextUndo(const QList<JournalState> &states);
// The batch undone last: the oldest of the undone batches at the end; -1 when none.
qsizetype nextRedo(const QList<JournalState> &states);
// The batches to remove before a new one is stored: every undone one (a new batch ends what a
// redo could bring back), then the oldest, so that the new one makes `Kept`.
QList<qsizetype> droppedBeforeNew(const QList<JournalState> &states);

} // namespace UndoHistoryRule
