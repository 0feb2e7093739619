// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripteddialogs.h"

namespace {

// Shows nothing and turns canceled once a value at or past m_cancelAt arrives; a negative
// m_cancelAt never cancels, and once canceled it stays canceled.
class ScriptedProgress : public ProgressWindow
{
public:
    explicit ScriptedProgress(qint64 cancelAt) : m_cancelAt(cancelAt) {}
    void setLabelText(const QString &) override {}
    void setValue(qint64 value) override
    {
        if (m_cancelAt >= 0 && value >= m_cancelAt)
            m_canceled = true;
    }
    bool wasCanceled() const override { return m_canceled; }

private:
    qint64 m_cancelAt;
    bool m_canceled = false;
};

} // namespace

Answer ScriptedDialogs::message(const QString &text, const QString &title, MessageIcon icon,
                                MessageButtons buttons)
{
    // The message is recorded before the queue is consulted, so messages holds every call,
    // answered from the script or not.
    messages.append({text, title, icon, buttons});
    if (m_answers.isEmpty())
        return Answer::Ok;
    return m_answers.dequeue();
}

std::optional<QByteArray> ScriptedDialogs::pickFolder(const QString &title, const QByteArray &)
{
    pickerTitles.append(title);
    // An empty queue reads as the user cancelling the picker.
    if (m_folders.isEmpty())
        return std::nullopt;
    return m_folders.dequeue();
}

std::unique_ptr<ProgressWindow> ScriptedDialogs::openProgress(const QString &title, const QString &,
                                                              qint64)
{
    progressTitles.append(title);
    // Each window copies the threshold as it stands now; a later cancelProgressAt does not reach
    // windows already open.
    return std::make_unique<ScriptedProgress>(m_cancelAt);
}
