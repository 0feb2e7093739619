// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/dialogs.h"

#include <QList>
#include <QQueue>

// A Dialogs double: records every call and plays back scripted answers (OK when none is left).
class ScriptedDialogs : public Dialogs
{
public:
    struct Message
    {
        QString text;
        QString title;
        MessageIcon icon;
        MessageButtons buttons;
    };

    Answer message(const QString &text, const QString &title, MessageIcon icon,
                   MessageButtons buttons) override;
    std::optional<QByteArray> pickFolder(const QString &title,
                                         const QByteArray &startFolder) override;
    std::unique_ptr<ProgressWindow> openProgress(const QString &title, const QString &label,
                                                 qint64 maximum) override;

    void queueAnswer(Answer answer) { m_answers.enqueue(answer); }
    // A folder the next picker returns; std::nullopt plays a cancel.
    void queueFolder(std::optional<QByteArray> folder) { m_folders.enqueue(folder); }
    // Forgets the answers and folders not used yet.
    void clearScript()
    {
        m_answers.clear();
        m_folders.clear();
    }
    // The progress window reports a cancel once its value reaches this.
    void cancelProgressAt(qint64 value) { m_cancelAt = value; }

    QList<Message> messages;
    QList<QString> pickerTitles;
    QList<QString> progressTitles;

private:
    QQueue<Answer> m_answers;
    QQueue<std::optional<QByteArray>> m_folders;
    qint64 m_cancelAt = -1;
};
