// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/dialogs.h"

class QWidget;

// The real message boxes, folder picker and progress windows.
class QtDialogs : public Dialogs
{
public:
    // A null parent opens dialogs with no owning window.
    explicit QtDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    // Only calls made after this use the new parent.
    void setParent(QWidget *parent) { m_parent = parent; }

    Answer message(const QString &text, const QString &title, MessageIcon icon,
                   MessageButtons buttons) override;
    std::optional<QByteArray> pickFolder(const QString &title,
                                         const QByteArray &startFolder) override;
    std::unique_ptr<ProgressWindow> openProgress(const QString &title, const QString &label,
                                                 qint64 maximum) override;

private:
    // Not owned; the dialogs only borrow it as their parent.
    QWidget *m_parent;
};
