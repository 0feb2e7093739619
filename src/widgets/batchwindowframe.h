// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// What the windows that show a batch before running it share: a window of their own beside the
// main one, never modal, in its font, gone once closed; "Appliquer" and "Fermer", Enter closing
// the window rather than running the batch.
namespace BatchWindowFrame {

void prepare(QDialog *window, const QString &objectName, const QString &title);
// The row of the two buttons, `apply` and `close` set; "Fermer" closes the window.
QDialogButtonBox *applyAndClose(QDialog *window, QPushButton **apply, QPushButton **close);

} // namespace BatchWindowFrame
