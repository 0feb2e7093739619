#pragma once

#include "app/dialogs.h"

// A Dialogs double that answers OK to everything and only counts the messages, so that a
// benchmark can tell it measured an error path instead of the work.
class BenchDialogs : public Dialogs
{
public:
    Answer message(const QString &text, const QString &title, MessageIcon icon,
                   MessageButtons buttons) override;
    std::optional<QByteArray> pickFolder(const QString &title,
                                         const QByteArray &startFolder) override;
    std::unique_ptr<ProgressWindow> openProgress(const QString &title, const QString &label,
                                                 qint64 maximum) override;

    int messageCount() const { return m_messageCount; }
    QString lastMessage() const { return m_lastMessage; }

private:
    int m_messageCount = 0;
    QString m_lastMessage;
};
