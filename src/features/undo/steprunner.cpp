// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/undo/steprunner.h"

#include "core/common/errorcatalogue.h"
#include "core/rename/namechange.h"
#include "core/undo/entrystate.h"
#include "core/undo/undotexts.h"
#include "platform/filesystem.h"

namespace {

StepResult skipped(const QString &reason)
{
    // A skipped step always carries a reason and never a new identity.
    return {StepResult::Skipped, reason, {}};
}

const StepResult Done{StepResult::Done, {}, {}};
const StepResult Nothing{StepResult::Nothing, {}, {}};

QByteArray lastName(const QByteArray &path)
{
    // With no slash, `lastIndexOf` gives -1 and the whole path is kept. For example, "a/b/c.txt"
    // gives "c.txt".
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

StepRunner::StepRunner(const FileSystem &fileSystem, OperationProgress &progress)
    : m_fileSystem(fileSystem), m_progress(progress)
{
}

StepRunner::~StepRunner() = default;

QString StepRunner::nameOf(const JournalStep &step)
{
    // For these operations `from` holds the entry's own name.
    if (step.operation == QLatin1String("rename") || step.operation == QLatin1String("move") ||
        step.operation == QLatin1String("movefolder"))
        return QString::fromLocal8Bit(step.from);
    // For copies `from` is the source path, so the copy's last name segment in `to` is shown
    // instead.
    if (step.operation == QLatin1String("copy") || step.operation == QLatin1String("copyover") ||
        step.operation == QLatin1String("copyfolder"))
        return QString::fromLocal8Bit(lastName(step.to));
    return QString::fromLocal8Bit(step.to); // times and attributes: the name is in `to`
}

StepResult StepRunner::undo(const JournalStep &step, const QByteArray &made)
{
    // Any operation not named below is skipped as changed since.
    const QString &op = step.operation;
    if (op == QLatin1String("rename"))
        return rename(step, false);
    // `to` is the full path the file was moved to, and `folder` + `from` is where it was. Undo
    // moves it back from `to`.
    if (op == QLatin1String("move"))
        return move(step.to, step.folder + step.from, false);
    // For a folder, `to` is the destination prefix that the folder's name `from` is appended to.
    if (op == QLatin1String("movefolder"))
        return move(step.to + step.from, step.folder + step.from, true);
    if (op == QLatin1String("times") || op == QLatin1String("attributes"))
        return putBack(step, step.from, made);
    if (op == QLatin1String("copy") || op == QLatin1String("copyover"))
        return undoCopy(step, made);
    if (op == QLatin1String("copyfolder"))
        return undoFolderCopy(step, made);
    return skipped(UndoTexts::ChangedSince);
}

StepResult StepRunner::redo(const JournalStep &step, const QByteArray &made)
{
    const QString &op = step.operation;
    if (op == QLatin1String("rename"))
        return rename(step, true);
    if (op == QLatin1String("move"))
        return move(step.folder + step.from, step.to, false);
    if (op == QLatin1String("movefolder"))
        return move(step.folder + step.from, step.to + step.from, true);
    if (op == QLatin1String("times") || op == QLatin1String("attributes"))
        return made.isEmpty() ? skipped(UndoTexts::ChangedSince) : putBack(step, made, step.from);
    if (op == QLatin1String("copy") || op == QLatin1String("copyover"))
        return redoCopy(step);
    if (op == QLatin1String("copyfolder"))
        return redoFolderCopy(step);
    return skipped(UndoTexts::ChangedSince);
}

StepResult StepRunner::rename(const JournalStep &step, bool forward)
{
    // Undo swaps the roles: the entry is renamed from `to` back to `from`.
    const QByteArray &source = forward ? step.from : step.to;
    const QByteArray &target = forward ? step.to : step.from;
    // A name that could not be given was never given.
    if (!isPlainFileName(source) || !isPlainFileName(target))
        return Nothing;
    // One renamer is kept while steps stay in the same folder, and it is reopened only when the
    // folder changes.
    if (!m_renamer || m_renamerFolder != step.folder) {
        m_renamer = m_fileSystem.openFolderForRenaming(step.folder);
        m_renamerFolder = step.folder;
    }
    const AppError error = m_renamer->rename(source, target);
    if (!error)
        return Done;
    // The rename never replaces: a failure leaves both names as they were. The disk says why.
    const bool sourceThere = m_fileSystem.entryExists(step.folder + source);
    const bool targetThere = m_fileSystem.entryExists(step.folder + target);
    if (!sourceThere)
        return targetThere ? Nothing : skipped(UndoTexts::GoneSince);
    if (targetThere)
        return skipped(UndoTexts::NameTaken);
    return skipped(error.description());
}

StepResult StepRunner::move(const QByteArray &source, const QByteArray &target, bool folder)
{
    // The same four cases as in `rename()` are checked before anything moves, so an existing
    // target is never replaced.
    const bool sourceThere = m_fileSystem.entryExists(source);
    const bool targetThere = m_fileSystem.entryExists(target);
    if (!sourceThere)
        return targetThere ? Nothing : skipped(UndoTexts::GoneSince);
    if (targetThere)
        return skipped(UndoTexts::NameTaken);
    if (!folder) {
        const AppError error = m_fileSystem.moveFile(source, target);
        return error ? skipped(error.description()) : Done;
    }
    // This keeps the target's folder with its trailing slash: "/a/b/c" gives "/a/b/". `moveFolder`
    // keeps the folder's own name.
    const QByteArray into = target.left(target.lastIndexOf('/') + 1);
    const OperationOutcome outcome = m_fileSystem.moveFolder(source, into, m_progress);
    if (outcome.result == OperationResult::Success)
        return Done;
    // Without a system error code, such as after a cancel, the step is reported as changed since.
    return skipped(outcome.systemError
                       ? FileSystem::errorFromErrno(outcome.systemError).description()
                       : UndoTexts::ChangedSince);
}

// Times and attributes: the entry is in `folder` under the name `to`; `from` is the state it
// had. `wanted` is the state to give it, `other` the one it must have now (empty when a crash
// cut the journal before the command's state was written: any state is then taken).
StepResult StepRunner::putBack(const JournalStep &step, const QByteArray &wanted,
                               const QByteArray &other)
{
    const QByteArray path = step.folder + step.to;
    const bool times = step.operation == QLatin1String("times");
    EntryState now;
    // A true result from the read is taken as an entry that can no longer be read, and is reported
    // as gone.
    if (times ? m_fileSystem.entryTimes(path, &now) : m_fileSystem.entryState(path, &now))
        return skipped(UndoTexts::GoneSince);
    AppError error;
    if (times) {
        const std::optional<EntryTimes> target = EntryTimes::decoded(wanted);
        const std::optional<EntryTimes> current = EntryTimes::decoded(other);
        if (!target)
            return skipped(UndoTexts::ChangedSince);
        // This is checked before the current state, so an entry that already has the wanted state
        // counts as a step not done, whatever `other` says.
        if (now.times == *target)
            return Nothing;
        // When `other` does not decode, the present state is not compared at all.
        if (current && now.times != *current)
            return skipped(UndoTexts::ChangedSince);
        error = m_fileSystem.putBackTimes(path, *target);
    } else {
        const std::optional<EntryAttributes> target = EntryAttributes::decoded(wanted);
        const std::optional<EntryAttributes> current = EntryAttributes::decoded(other);
        if (!target)
            return skipped(UndoTexts::ChangedSince);
        if (now.attributes == *target)
            return Nothing;
        if (current && now.attributes != *current)
            return skipped(UndoTexts::ChangedSince);
        error = m_fileSystem.putBackAttributes(path, *target);
    }
    return error ? skipped(error.description()) : Done;
}

// Copies: `from` is the source's path, `folder` + `to` the copy's.
StepResult StepRunner::undoCopy(const JournalStep &step, const QByteArray &made)
{
    const QByteArray path = step.folder + step.to;
    EntryState now;
    // If the copy can no longer be read, a plain copy counts as already undone. A `copyover` is
    // reported as replaced, because the file it replaced cannot come back.
    if (m_fileSystem.entryTimes(path, &now))
        return step.operation == QLatin1String("copyover") ? skipped(UndoTexts::ReplacedByCopy)
                                                           : Nothing;
    // Only the very file the copy made, known by its identity, is deleted. An empty `made` deletes
    // nothing.
    if (made.isEmpty() || now.identity.encoded() != made)
        return skipped(UndoTexts::NotTheCopy);
    if (const AppError error = m_fileSystem.deleteFile(path))
        return skipped(error.description());
    // The file it replaced is gone for good: said, though the copy is removed.
    if (step.operation == QLatin1String("copyover"))
        return skipped(UndoTexts::ReplacedByCopy);
    return Done;
}

StepResult StepRunner::redoCopy(const JournalStep &step)
{
    const QByteArray path = step.folder + step.to;
    // A redo never replaces: a file of that name now is someone's.
    if (m_fileSystem.entryExists(path))
        return skipped(UndoTexts::NameTaken);
    if (const AppError error = m_fileSystem.copyFile(step.from, path))
        return skipped(error.description());
    EntryState now;
    // If the new copy cannot be read, the result has no identity. The run then records nothing,
    // and the identity kept from before stays in the journal.
    if (m_fileSystem.entryTimes(path, &now))
        return Done;
    return {StepResult::Done, {}, now.identity.encoded()};
}

// A copied folder: `folder` + `to` is the copy, `from` its source; `made` the digest of the whole
// copy once made. It goes only while nothing in it changed.
StepResult StepRunner::undoFolderCopy(const JournalStep &step, const QByteArray &made)
{
    const QByteArray path = step.folder + step.to;
    // A copy that no longer exists counts as already undone.
    if (!m_fileSystem.entryExists(path))
        return Nothing;
    QByteArray now;
    // A failed fingerprint, an empty `made` or any change inside the copy keeps the whole folder.
    if (made.isEmpty() || m_fileSystem.treeFingerprint(path, &now) || now != made)
        return skipped(UndoTexts::NotTheCopy);
    const OperationOutcome outcome = m_fileSystem.deleteFolder(path, m_progress);
    if (outcome.result == OperationResult::Success)
        return Done;
    return skipped(outcome.systemError
                       ? FileSystem::errorFromErrno(outcome.systemError).description()
                       : UndoTexts::ChangedSince);
}

StepResult StepRunner::redoFolderCopy(const JournalStep &step)
{
    const QByteArray path = step.folder + step.to;
    if (m_fileSystem.entryExists(path))
        return skipped(UndoTexts::NameTaken);
    // The copy is made into `folder`, where it is expected to appear as `folder` + `to`.
    const OperationOutcome outcome = m_fileSystem.copyFolder(step.from, step.folder, m_progress);
    if (outcome.result != OperationResult::Success)
        return skipped(outcome.systemError
                           ? FileSystem::errorFromErrno(outcome.systemError).description()
                           : UndoTexts::ChangedSince);
    QByteArray made;
    // The fingerprint's result is not checked. If it fails, `made` may be empty, and the run then
    // records no new value.
    m_fileSystem.treeFingerprint(path, &made);
    return {StepResult::Done, {}, made};
}
