// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/fileops/folderoperations.h"

#include "core/fileops/operationmessages.h"
#include "platform/filesystem.h"
#include "widgets/dialogs.h"
#include "widgets/waitcursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

namespace {

using OperationMessages::Operation;

// The progress window of a folder operation, on a scale of a thousand: it opens as soon as
// the operation starts measuring its tree, and is drawn only when its value moves. Each entry
// weighs as much as EntryBytes of content, so a tree of many small files moves it too.
class DialogProgress : public OperationProgress
{
public:
    // The operation chooses the window's title and whether advance puts each path in the label.
    DialogProgress(Dialogs &dialogs, Operation operation, const QString &label)
        : m_dialogs(dialogs), m_operation(operation), m_label(label)
    {
    }
    // The window opens from the first measuring call; like the other callbacks, the return value
    // becomes false once Cancel has been pressed.
    bool measuring(qint64) override
    {
        showWindow();
        return live();
    }
    void begin(qint64 total, qint64 totalBytes) override
    {
        showWindow();
        // Example: 10 entries and 59,040 bytes give 10*4096 + 59,040 = 100,000. qMax keeps the
        // divisor at least 1 for an empty tree, so show never divides by zero.
        m_total = qMax<qint64>(1, total * EntryBytes + totalBytes);
    }
    bool advance(qint64 done, const QByteArray &path) override
    {
        m_done = done;
        // A delete names what it removes; a copy or a move shows a plain progress.
        if (show() && m_operation == Operation::Delete)
            m_window->setLabelText(QFile::decodeName(path));
        return live();
    }
    // Bytes and entries are kept apart and combined in show, so either one moving can move the
    // bar.
    bool advanceBytes(qint64 bytesDone) override
    {
        m_bytes = bytesDone;
        show();
        return live();
    }

private:
    static constexpr qint64 EntryBytes = 4096;
    static constexpr qint64 Scale = 1000;

    void showWindow()
    {
        // Only the first call opens the window; both clocks start with it, so the pacing and the
        // one-second input delay in live count from its opening.
        if (!m_window) {
            m_window = m_dialogs.openProgress(OperationMessages::progressTitle(m_operation),
                                              m_label, Scale);
            m_clock.start();
            m_opened.start();
        }
    }
    // True when the value moved and was shown.
    bool show()
    {
        // Continuing the example, 5 entries and 29,520 bytes give (20,480 + 29,520) * 1000 /
        // 100,000 = 500; qMin caps the value at 1000 if the counts pass begin's totals. m_shown
        // starts at -1, so the first value is always drawn.
        const qint64 value = qMin(Scale, (m_done * EntryBytes + m_bytes) * Scale / m_total);
        if (!m_window || value == m_shown)
            return false;
        m_shown = value;
        m_window->setValue(value);
        return true;
    }
    // The window is kept answering (its Cancel button above all) while its value stands still.
    // Until it has surely appeared, and blocks the main window, clicks wait in the queue.
    bool live()
    {
        // Before the window exists there is nothing to cancel.
        if (!m_window)
            return true;
        // Events are pumped at most once every 100 ms, so a tree of many small entries does not
        // run the event loop on every callback.
        if (m_clock.elapsed() >= 100) {
            QCoreApplication::processEvents(m_opened.elapsed() < 1000
                                                ? QEventLoop::ExcludeUserInputEvents
                                                : QEventLoop::AllEvents);
            m_clock.restart();
        }
        // false reports that Cancel was pressed.
        return !m_window->wasCanceled();
    }

    Dialogs &m_dialogs;
    Operation m_operation;
    QString m_label;
    std::unique_ptr<ProgressWindow> m_window;
    QElapsedTimer m_clock;
    QElapsedTimer m_opened;
    qint64 m_total = 1;
    qint64 m_done = 0;
    qint64 m_bytes = 0;
    qint64 m_shown = -1;
};

QString folderName(const QByteArray &path)
{
    // "/a/b" gives "b"; a path ending in '/' or the root "/" leaves no name, and the whole path is
    // shown instead.
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    return QFile::decodeName(name.isEmpty() ? path : name);
}

void showFailure(Dialogs &dialogs, Operation operation, const OperationOutcome &outcome)
{
    // A zero systemError adds no system description to the text.
    const QString description = outcome.systemError
                                    ? FileSystem::errorFromErrno(outcome.systemError).description()
                                    : QString();
    const QString text = OperationMessages::failureText(
        operation, outcome.result, QFile::decodeName(outcome.path), description);
    // An empty text shows no message box.
    if (!text.isEmpty())
        dialogs.message(text, OperationMessages::errorTitle(operation), MessageIcon::Stop,
                        MessageButtons::Ok);
}

} // namespace

FolderOperations::FolderOperations(const FileSystem &fileSystem, Dialogs &dialogs)
    : m_fileSystem(fileSystem), m_dialogs(dialogs)
{
}

bool FolderOperations::isMountPoint(const QByteArray &path) const
{
    return m_fileSystem.isMountPoint(path);
}

std::optional<QByteArray> FolderOperations::pickFolder(const QByteArray &startFolder)
{
    return m_dialogs.pickFolder(QStringLiteral("Selectionnez un répertoire"), startFolder);
}

int FolderOperations::deleteTree(const QByteArray &path)
{
    // The question is asked before the wait cursor and the progress window exist; any answer other
    // than Ok returns Cancelled and nothing is deleted.
    if (m_dialogs.message(OperationMessages::deleteQuestion(folderName(path)),
                          OperationMessages::deleteQuestionTitle(), MessageIcon::Exclamation,
                          MessageButtons::YesNo) != Answer::Ok)
        return OperationResult::Cancelled;
    WaitCursor wait;
    DialogProgress progress(m_dialogs, Operation::Delete, QFile::decodeName(path));
    const OperationOutcome outcome = m_fileSystem.deleteFolder(path, progress);
    // The cursor is restored before any failure message.
    wait.restore();
    showFailure(m_dialogs, Operation::Delete, outcome);
    return outcome.result;
}

int FolderOperations::runTreeOperation(const QByteArray &source, const QByteArray &destination,
                                       int functionCode)
{
    // Any code other than FoMove runs a copy.
    const Operation operation = functionCode == FoMove ? Operation::Move : Operation::Copy;
    WaitCursor wait;
    DialogProgress progress(m_dialogs, operation, folderName(source));
    const OperationOutcome outcome = operation == Operation::Move
                                         ? m_fileSystem.moveFolder(source, destination, progress)
                                         : m_fileSystem.copyFolder(source, destination, progress);
    wait.restore();
    // Success returns without a message; a failure shows the operation's own text, then the result
    // text in a second box.
    if (outcome.result == OperationResult::Success)
        return outcome.result;
    showFailure(m_dialogs, operation, outcome);
    m_dialogs.message(OperationMessages::resultText(outcome.result), QStringLiteral("Kalmero"),
                      MessageIcon::Information, MessageButtons::Ok);
    return outcome.result;
}

int FolderOperations::moveTree(const QByteArray &source, const QByteArray &destination)
{
    return runTreeOperation(source, destination, FoMove);
}

int FolderOperations::copyTree(const QByteArray &source, const QByteArray &destination)
{
    return runTreeOperation(source, destination, FoCopy);
}

QByteArray FolderOperations::fingerprintOf(const QByteArray &folder) const
{
    QByteArray fingerprint;
    // The digest stays empty unless treeFingerprint fills it.
    m_fileSystem.treeFingerprint(folder, &fingerprint);
    return fingerprint;
}
