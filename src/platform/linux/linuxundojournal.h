// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/undojournal.h"

#include <QByteArray>
#include <QHash>

// The undo journals in a folder of their own, one file per batch named
// "<number>-<UTC time>.jsonl" so that names sort in the order the batches were made. Every
// write is appended (O_APPEND) and synced (fdatasync) before it returns, and the folder is
// synced when a file is made or removed.
class LinuxUndoJournal : public UndoJournal
{
public:
    // `folder` is made (mode 0700, with its parents) when the first batch is stored.
    explicit LinuxUndoJournal(QByteArray folder);

    // $XDG_STATE_HOME/kalmero, or ~/.local/state/kalmero when it is not set.
    static QByteArray defaultFolder();
    const QByteArray &folder() const { return m_folder; }

    QList<StoredBatch> batches() const override;
    QList<QPair<QString, QString>> takeUnreadable() override;
    AppError start(const JournalHeader &header, const QList<JournalStep> &steps,
                   QString *id) override;
    AppError append(const QString &id, const QByteArray &lines, const JournalState &state) override;
    JournalReading read(const QString &id) const override;
    void remove(const QString &id) override;

private:
    void load();
    QByteArray pathOf(const QString &id) const;
    QString newId() const;

    QByteArray m_folder;
    QList<StoredBatch> m_batches;
    QList<QPair<QString, QString>> m_unreadable;
    // Journals whose end cannot be read: cut back to what was read before anything is added,
    // so that what is added is read.
    struct Mend
    {
        qsizetype readBytes = 0;
        bool endsWithBreak = true;
    };
    QHash<QString, Mend> m_toMend;
};
