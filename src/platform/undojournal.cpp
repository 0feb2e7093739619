// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/undojournal.h"

UndoJournal::~UndoJournal() = default;

BatchRecorder::BatchRecorder(UndoJournal *journal, QString id, JournalState state, qint64 steps)
    : m_journal(journal), m_id(std::move(id)), m_state(state), m_steps(steps)
{
    m_sinceMark.start();
}

BatchRecorder BatchRecorder::openRun(UndoJournal &journal, const QString &id, JournalRun run,
                                     qint64 steps)
{
    const JournalState state{run, false, false};
    // A truthy AppError means the run line was not written. The default recorder returned then
    // records nothing.
    if (journal.append(id, JournalFormat::runLine(run), state))
        return {};
    BatchRecorder recorder(&journal, id, state, steps);
    // An undo counts down from steps, so its first mark is measured from steps. Other runs are
    // measured from 0.
    recorder.m_lastMark = run == JournalRun::Undo ? steps : 0;
    return recorder;
}

void BatchRecorder::progress(qint64 done, bool now)
{
    if (!m_journal)
        return;
    // An undo counts down, the other runs up.
    if (!now && (qAbs(done - m_lastMark) < Chunk || m_sinceMark.elapsed() < MarkMilliseconds))
        return;
    m_sinceMark.start();
    // Pending made lines go out with the mark in one append, so they share one sync. The pending
    // buffer is emptied whatever append returns.
    m_journal->append(m_id, std::exchange(m_pending, {}) + JournalFormat::doneLine(done), m_state);
    m_lastMark = done;
}

void BatchRecorder::made(qint64 index, const QByteArray &identity)
{
    if (m_journal)
        JournalFormat::appendMadeLine(&m_pending, index, identity);
}

void BatchRecorder::flush()
{
    if (m_journal && !m_pending.isEmpty())
        m_journal->append(m_id, std::exchange(m_pending, {}), m_state);
}

// Pending lines, the final count and the closed line go out in one append with the state marked
// closed. Clearing m_journal then makes every later call do nothing.
void BatchRecorder::close(qint64 done, bool cancelled)
{
    if (!m_journal)
        return;
    m_state.closed = true;
    m_state.cancelled = cancelled;
    m_journal->append(m_id,
                      std::exchange(m_pending, {}) + JournalFormat::doneLine(done) +
                          JournalFormat::closedLine(cancelled),
                      m_state);
    m_journal = nullptr;
}
