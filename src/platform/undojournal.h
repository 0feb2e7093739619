// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/undo/journalformat.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

// A stored batch as the history shows it, without its steps.
struct StoredBatch
{
    QString id; // the journal's file name; ids sort in the order the batches were made
    JournalHeader header;
    JournalState state;
    QString problem; // French: the end of its journal that could not be read, if any
};

// The folder of undo journals: one file per batch, its lines appended and synced as the batch
// runs, so that after a crash the journal is never behind the files.
class UndoJournal
{
public:
    virtual ~UndoJournal();

    // The stored batches, oldest first.
    virtual QList<StoredBatch> batches() const = 0;
    // Journals that could not be read at all (their file names and why), set aside so that
    // they are not read again.
    virtual QList<QPair<QString, QString>> takeUnreadable() = 0;
    // Stores a new batch: the header and every step, on disk before this returns. *id names it.
    // A header without its start time gets the time of now.
    virtual AppError start(const JournalHeader &header, const QList<JournalStep> &steps,
                           QString *id) = 0;
    // Appends lines to a batch's journal, on disk before this returns; `state` is the batch's
    // state once they are read.
    virtual AppError append(const QString &id, const QByteArray &lines,
                            const JournalState &state) = 0;
    // Everything the batch's journal says.
    virtual JournalReading read(const QString &id) const = 0;
    virtual void remove(const QString &id) = 0;
};

// One batch being journaled while it runs: the marks and the end. A mark is written once
// `Chunk` steps more are done and five seconds have passed since the last one: each sync of the
// journal also waits for the file system to commit the changes made meanwhile, so that marks
// written often cost the batch much (the marks are hints; the steps are on disk before the
// first change).
class BatchRecorder
{
public:
    static constexpr qint64 Chunk = 16384;
    static constexpr qint64 MarkMilliseconds = 5000;

    BatchRecorder() = default; // records nothing
    BatchRecorder(UndoJournal *journal, QString id, JournalState state, qint64 steps);
    bool recording() const { return m_journal != nullptr; }
    const QString &id() const { return m_id; }

    // Begins an undo or a redo of the batch stored under `id`, of `steps` steps; records
    // nothing when its first line cannot be written.
    static BatchRecorder openRun(UndoJournal &journal, const QString &id, JournalRun run,
                                 qint64 steps);
    // The run's steps done so far (in an undo, the first not undone); a mark is written once a
    // chunk more is done, and always when `now`.
    void progress(qint64 done, bool now = false);
    // What step `index` left (a copy's identity, the times or attributes given): kept until
    // the next mark, or written at once by flush().
    void made(qint64 index, const QByteArray &identity);
    void flush();
    // The end of the run; `done` as for progress.
    void close(qint64 done, bool cancelled = false);
    // The end of a run that tried every step.
    void closeAll() { close(m_steps); }

private:
    UndoJournal *m_journal = nullptr;
    QString m_id;
    JournalState m_state;
    qint64 m_lastMark = 0;
    QElapsedTimer m_sinceMark;
    qint64 m_steps = 0;
    QByteArray m_pending;
};
