// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/undohistoryrule.h"

namespace UndoHistoryRule {

// The latest batch whose run was closed and not undone; an interrupted batch is passed over.
qsizetype nextUndo(const QList<JournalState> &states)
{
    for (qsizetype i = states.size() - 1; i >= 0; --i)
        if (states.at(i).closed && !states.at(i).undone())
            return i;
    return -1;
}

// The oldest of the undone batches at the end: [done, undone, undone] gives 1; -1 when the last is
// not undone.
qsizetype nextRedo(const QList<JournalState> &states)
{
    qsizetype first = -1;
    for (qsizetype i = states.size() - 1; i >= 0 && states.at(i).undone(); --i)
        first = i;
    return first;
}

QList<qsizetype> droppedBeforeNew(const QList<JournalState> &states)
{
    QList<qsizetype> dropped;
    qsizetype kept = 0;
    for (const JournalState &state : states)
        kept += state.undone() ? 0 : 1;
    // Every undone batch goes, then the oldest others, until fewer than Kept remain.
    for (qsizetype i = 0; i < states.size(); ++i) {
        if (states.at(i).undone()) {
            dropped.append(i);
        } else if (kept >= Kept) {
            dropped.append(i);
            --kept;
        }
    }
    return dropped;
}

} // namespace UndoHistoryRule
