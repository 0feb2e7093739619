// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/dialogs.h"

ProgressWindow::~ProgressWindow() = default;
Dialogs::~Dialogs() = default;

void Dialogs::refuse(const QString &text)
{
    // The Answer is dropped: with only an OK button there is nothing to choose.
    message(text, QStringLiteral("Attention"), MessageIcon::Stop, MessageButtons::Ok);
}

void Dialogs::reportError(const AppError &error, const QString &title)
{
    // Only the error's description is shown.
    message(error.description(), title, MessageIcon::Exclamation, MessageButtons::Ok);
}
