// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/undo/journalformat.h"

#include <QByteArray>
#include <QString>

#include <memory>

class FileSystem;
class FolderRenamer;
class OperationProgress;

// What became of one step of an undo or a redo.
struct StepResult
{
    enum Outcome {
        Done,    // the entry was put back (or changed again)
        Nothing, // the disk already shows the state wanted: the step had not been done
        Skipped, // the entry changed since: left as it is, `reason` says why
    };
    Outcome outcome = Done;
    QString reason;
    // A copy made again by a redo: the identity of the new file.
    QByteArray made;
};

// Takes back (or does again) one step of a journal through the same file system calls as the
// commands, so with the same safety: nothing replaced, a moved entry never lost. The disk
// decides: each step is done only from the state its command left.
class StepRunner
{
public:
    StepRunner(const FileSystem &fileSystem, OperationProgress &progress);
    ~StepRunner();

    // `made` is what the journal kept of the state the step left: the identity of the file a
    // copy made, the times or attributes a change gave.
    StepResult undo(const JournalStep &step, const QByteArray &made);
    StepResult redo(const JournalStep &step, const QByteArray &made);

    // The entry's name as a message shows it.
    static QString nameOf(const JournalStep &step);

private:
    StepResult rename(const JournalStep &step, bool forward);
    StepResult move(const QByteArray &source, const QByteArray &target, bool folder);
    StepResult putBack(const JournalStep &step, const QByteArray &wanted, const QByteArray &other);
    StepResult undoCopy(const JournalStep &step, const QByteArray &made);
    StepResult redoCopy(const JournalStep &step);
    StepResult undoFolderCopy(const JournalStep &step, const QByteArray &made);
    StepResult redoFolderCopy(const JournalStep &step);

    const FileSystem &m_fileSystem;
    OperationProgress &m_progress;
    QByteArray m_renamerFolder;
    std::unique_ptr<FolderRenamer> m_renamer;
};
