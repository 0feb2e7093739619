// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/undo/undohistory.h"

#include "core/undo/undohistoryrule.h"
#include "core/undo/undotexts.h"
#include "features/undo/steprunner.h"
#include "platform/filesystem.h"
#include "platform/undojournal.h"
#include "widgets/browsing.h"
#include "widgets/dialogs.h"

#include <QAction>

namespace {

QList<JournalState> statesOf(const QList<StoredBatch> &batches)
{
    // The states keep the batches' order, so an index the rule returns points into the same
    // `batches` list.
    QList<JournalState> states;
    for (const StoredBatch &batch : batches)
        states.append(batch.state);
    return states;
}

// A folder moved back reports to the undo's own progress window only through its Cancel.
class CancelOnly : public OperationProgress
{
public:
    explicit CancelOnly(const ProgressWindow &window) : m_window(window) {}
    // Once the window is cancelled, these calls return false. A folder operation then gets its
    // answer through them, with no bar drawn.
    bool measuring(qint64) override { return !m_window.wasCanceled(); }
    void begin(qint64, qint64) override {}
    bool advance(qint64, const QByteArray &) override { return !m_window.wasCanceled(); }
    bool advanceBytes(qint64) override { return !m_window.wasCanceled(); }

private:
    const ProgressWindow &m_window;
};

// Steps between two looks at the progress window.
constexpr qint64 Stride = 256;

} // namespace

UndoHistory::UndoHistory(const FileSystem &fileSystem, Dialogs &dialogs, Browsing &browsing,
                         UndoJournal *journal, QAction *undoEntry, QAction *redoEntry)
    : m_fileSystem(fileSystem), m_dialogs(dialogs), m_browsing(browsing), m_journal(journal),
      m_undoEntry(undoEntry), m_redoEntry(redoEntry)
{
    // The entries get their text and enabled state as soon as the history exists.
    refreshEntries();
}

void UndoHistory::undoLast()
{
    if (!m_journal)
        return;
    const QList<StoredBatch> batches = m_journal->batches();
    // A negative index means there is no batch to undo.
    const qsizetype at = UndoHistoryRule::nextUndo(statesOf(batches));
    if (at >= 0)
        runBatch(batches.at(at), JournalRun::Undo);
}

void UndoHistory::redoLast()
{
    if (!m_journal)
        return;
    const QList<StoredBatch> batches = m_journal->batches();
    const qsizetype at = UndoHistoryRule::nextRedo(statesOf(batches));
    if (at >= 0)
        runBatch(batches.at(at), JournalRun::Redo);
}

void UndoHistory::refreshEntries()
{
    // Without a journal the list is empty: both indices are negative, and both entries are greyed
    // with an empty label.
    const QList<StoredBatch> batches = m_journal ? m_journal->batches() : QList<StoredBatch>();
    const QList<JournalState> states = statesOf(batches);
    const qsizetype undo = UndoHistoryRule::nextUndo(states);
    const qsizetype redo = UndoHistoryRule::nextRedo(states);
    m_undoEntry->setText(
        UndoTexts::undoEntry(undo < 0 ? QString() : batches.at(undo).header.label));
    m_undoEntry->setEnabled(undo >= 0);
    m_redoEntry->setText(
        UndoTexts::redoEntry(redo < 0 ? QString() : batches.at(redo).header.label));
    m_redoEntry->setEnabled(redo >= 0);
}

void UndoHistory::checkInterrupted()
{
    if (!m_journal)
        return;
    // Each unreadable journal is reported in its own message.
    for (const auto &[file, problem] : m_journal->takeUnreadable())
        m_dialogs.message(UndoTexts::unreadableJournal(file, problem), QStringLiteral("Kalmero"),
                          MessageIcon::Exclamation, MessageButtons::Ok);
    // The batches are read once before the loop, and then both branches write to the journal.
    for (const StoredBatch &batch : m_journal->batches()) {
        if (!batch.state.interrupted())
            continue;
        if (m_dialogs.message(UndoTexts::interruptedQuestion(batch.header.label, batch.problem),
                              QStringLiteral("Kalmero"), MessageIcon::Exclamation,
                              MessageButtons::YesNo) == Answer::Ok) {
            // An accepting answer undoes the batch. Any other answer keeps the files as they are.
            runBatch(batch, JournalRun::Undo);
        } else {
            // Kept as it is: the batch is closed where the crash left it, and stays undoable.
            JournalState kept = batch.state;
            // Appending a "kept" line marked closed records the user's choice in the journal
            // itself.
            kept.closed = true;
            m_journal->append(batch.id, JournalFormat::keptLine(), kept);
        }
    }
    refreshEntries();
}

void UndoHistory::runBatch(const StoredBatch &batch, JournalRun run)
{
    const bool undo = run == JournalRun::Undo;
    const JournalReading reading = m_journal->read(batch.id);
    // A closed batch says how far its command went; a batch a crash cut is looked at whole.
    const qint64 count = reading.tried >= 0 ? qMin<qint64>(reading.tried, reading.steps.size())
                                            : reading.steps.size();
    BatchRecorder recorder = BatchRecorder::openRun(*m_journal, batch.id, run, count);
    // The recorder opens before any step runs. If the journal cannot take the run's record,
    // nothing on disk is touched.
    if (!recorder.recording()) {
        m_dialogs.refuse(UndoTexts::journalUnwritable());
        return;
    }
    const std::unique_ptr<ProgressWindow> window = m_dialogs.openProgress(
        QStringLiteral("Kalmero"),
        (undo ? QStringLiteral("Annulation : ") : QStringLiteral("Rétablissement : ")) +
            batch.header.label,
        count);
    CancelOnly folderProgress(*window);
    StepRunner runner(m_fileSystem, folderProgress);
    QList<SkippedStep> skipped;
    bool cancelled = false;
    // `position` is where the run stands. For an undo it drops from `count` to the index last
    // undone; for a redo it rises to the count redone. After index 2 it is 2 when undoing and 3
    // when redoing.
    qint64 position = undo ? count : 0; // undo: the first step undone; redo: steps redone
    for (qint64 n = 0; n < count; ++n) {
        if (n % Stride == 0) {
            window->setValue(n);
            if ((cancelled = window->wasCanceled()))
                break;
        }
        // Undo walks the steps from last to first, the reverse of the order the command took.
        const qint64 index = undo ? count - 1 - n : n;
        const JournalStep &step = reading.steps.at(index);
        // A step with no `made` of its own falls back to the one in the header.
        const QByteArray made = reading.made.value(index, reading.header.made);
        const StepResult result = undo ? runner.undo(step, made) : runner.redo(step, made);
        if (result.outcome == StepResult::Skipped)
            skipped.append({StepRunner::nameOf(step), result.reason});
        // Only a new identity from a redone copy is recorded, in place of that step's old one.
        if (!result.made.isEmpty())
            recorder.made(index, result.made);
        position = undo ? index : index + 1;
        // The position is written after each step, so a crash in the middle of the run still
        // leaves how far it went.
        recorder.progress(position);
    }
    // On a cancel, `position` is the last step finished, so the batch stays part undone or part
    // redone.
    recorder.close(position, cancelled);
    window->setValue(count);
    if (!skipped.isEmpty())
        m_dialogs.message(UndoTexts::skippedMessage(skipped, !undo), QStringLiteral("Kalmero"),
                          MessageIcon::Exclamation, MessageButtons::Ok);
    // The listing is refreshed once at the end, after all steps, whether or not any was skipped.
    m_browsing.relist();
    refreshEntries();
}
