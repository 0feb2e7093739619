// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The running number of a change run: it starts as the typed text and goes up by one, computed
// as a number, after every file.
namespace RunningNumber {

// Adds one to `text` and writes the sum as a plain decimal number; false, with `text` left as
// it was, when the text is not a whole number (empty, letters) or the sum would not fit.
bool increment(QString &text);

// The text after `steps` increments, as a run would leave it.
QString advanced(const QString &text, qint64 steps);

} // namespace RunningNumber
