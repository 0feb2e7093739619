// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

enum class MessageIcon { None, Stop, Exclamation, Information };
// YesNo: a Yes answers Answer::Ok, a No Answer::Cancel.
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel };

// A progress window for long work, with a Cancel button.
class ProgressWindow
{
public:
    virtual ~ProgressWindow();
    virtual void setLabelText(const QString &text) = 0;
    virtual void setValue(qint64 value) = 0;
    virtual bool wasCanceled() const = 0;
};

// Every message box, the folder picker and the progress windows go through this seam, so the
// procedures can be driven by tests that script the answers.
class Dialogs
{
public:
    virtual ~Dialogs();
    virtual Answer message(const QString &text, const QString &title, MessageIcon icon,
                           MessageButtons buttons) = 0;
    // A folder-only picker; no value when the user cancels.
    virtual std::optional<QByteArray> pickFolder(const QString &title,
                                                 const QByteArray &startFolder) = 0;
    virtual std::unique_ptr<ProgressWindow> openProgress(const QString &title, const QString &label,
                                                         qint64 maximum) = 0;

    // The program's fixed message forms.
    // A refusal before an operation: stop icon, OK, titled "Attention".
    void refuse(const QString &text);
    // An error caught by a procedure's error trap: its description, exclamation icon, OK.
    void reportError(const AppError &error, const QString &title = QStringLiteral("Kalmero"));
};
