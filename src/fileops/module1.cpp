/*
 * Runs the folder operations behind the folder commands: picking a folder, and deleting, copying
 * or moving a whole tree through FileSystem while showing a progress window. Each operation builds
 * a DialogProgress that FileSystem calls back: begin opens the window once the total is known, and
 * advance updates it and tells whether to go on. A failure comes back as a ShellOutcome, which
 * ShellMessages turns into the text shown to the user, and the result code is returned to the
 * caller.
 */
#include "fileops/module1.h"

#include "app/dialogs.h"
#include "app/waitcursor.h"
#include "fileops/shellmessages.h"
#include "platform/filesystem.h"

#include <QFile>

namespace {

using ShellMessages::Operation;

// The progress window of a folder operation, opened when the operation knows its size. The
// window is updated about a thousand times at most, so a large tree does not pay for drawing.
class DialogProgress : public ShellProgress
{
public:
    DialogProgress(Dialogs &dialogs, Operation operation, const QString &label)
        : m_dialogs(dialogs), m_operation(operation), m_label(label)
    {
    }
    void begin(qint64 total) override
    {
        m_window =
            m_dialogs.openProgress(ShellMessages::progressTitle(m_operation), m_label, total);
        // The stride keeps redraws to about a thousand. A total of 250000 gives a stride of 250,
        // while a total under 1000 divides to 0 and is raised to 1, so every step is drawn.
        m_stride = qMax<qint64>(1, total / 1000);
    }
    bool advance(qint64 done, const QByteArray &path) override
    {
        // Before begin has run there is no window, so the operation simply goes on.
        if (!m_window)
            return true;
        // Only multiples of the stride are drawn, but Cancel is checked on every call, so it takes
        // effect at the next step.
        if (done % m_stride == 0) {
            // A delete names what it removes; a copy or a move shows a plain progress.
            if (m_operation == Operation::Delete)
                m_window->setLabelText(QFile::decodeName(path));
            m_window->setValue(done);
        }
        return !m_window->wasCanceled();
    }

private:
    Dialogs &m_dialogs;
    Operation m_operation;
    QString m_label;
    // The window is owned by the progress object and is destroyed with it when the operation
    // returns.
    std::unique_ptr<ProgressWindow> m_window;
    qint64 m_stride = 1;
};

QString folderName(const QByteArray &path)
{
    // For "/srv/data/docs" this gives "docs". A path ending in "/" leaves an empty name, and the
    // whole path is shown instead.
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    return QFile::decodeName(name.isEmpty() ? path : name);
}

void showFailure(Dialogs &dialogs, Operation operation, const ShellOutcome &outcome)
{
    // A systemError of 0 means there is no system cause, so the message gets no description.
    const QString description = outcome.systemError
                                    ? FileSystem::errorFromErrno(outcome.systemError).description()
                                    : QString();
    const QString text = ShellMessages::failureText(operation, outcome.result,
                                                    QFile::decodeName(outcome.path), description);
    // An empty text means ShellMessages has nothing to say for this result, and no dialog is
    // shown.
    if (!text.isEmpty())
        dialogs.message(text, ShellMessages::errorTitle(operation), MessageIcon::Stop,
                        MessageButtons::Ok);
}

} // namespace

Module1::Module1(const FileSystem &fileSystem, Dialogs &dialogs)
    : m_fileSystem(fileSystem), m_dialogs(dialogs)
{
}

std::optional<QByteArray> Module1::browseFolder(const QByteArray &startFolder)
{
    return m_dialogs.pickFolder(QStringLiteral("Selectionnez un répertoire"), startFolder);
}

int Module1::shellDelete(const QByteArray &path)
{
    // Any answer other than confirmation returns Cancelled before the folder is touched.
    if (m_dialogs.message(ShellMessages::deleteQuestion(folderName(path)),
                          ShellMessages::deleteQuestionTitle(), MessageIcon::Exclamation,
                          MessageButtons::YesNo) != Answer::Ok)
        return ShellResult::Cancelled;
    WaitCursor wait;
    // A delete's progress label is the full path, while copy and move use only the folder's name.
    DialogProgress progress(m_dialogs, Operation::Delete, QFile::decodeName(path));
    const ShellOutcome outcome = m_fileSystem.deleteFolder(path, progress);
    wait.restore();
    showFailure(m_dialogs, Operation::Delete, outcome);
    return outcome.result;
}

int Module1::shellOperation(const QByteArray &source, const QByteArray &destination,
                            int functionCode)
{
    // Any code other than FoMove is treated as a copy.
    const Operation operation = functionCode == FoMove ? Operation::Move : Operation::Copy;
    WaitCursor wait;
    DialogProgress progress(m_dialogs, operation, folderName(source));
    const ShellOutcome outcome = operation == Operation::Move
                                     ? m_fileSystem.moveFolder(source, destination, progress)
                                     : m_fileSystem.copyFolder(source, destination, progress);
    wait.restore();
    // Success returns silently. A failure shows the failure text first and then the result's own
    // message, which makes two dialogs.
    if (outcome.result == ShellResult::Success)
        return outcome.result;
    showFailure(m_dialogs, operation, outcome);
    m_dialogs.message(ShellMessages::resultText(outcome.result), QStringLiteral("Kalmero"),
                      MessageIcon::Information, MessageButtons::Ok);
    return outcome.result;
}

int Module1::shellMove(const QByteArray &source, const QByteArray &destination)
{
    return shellOperation(source, destination, FoMove);
}

int Module1::shellCopy(const QByteArray &source, const QByteArray &destination)
{
    return shellOperation(source, destination, FoCopy);
}
