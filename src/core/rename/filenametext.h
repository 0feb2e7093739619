// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// File names are bytes; the rules work on text. Bytes that are not valid UTF-8 become lone
// low surrogates (U+DC80 to U+DCFF) in the text and the same bytes again on the way back, so a
// name that is not UTF-8 keeps its bytes through any transformation.
namespace FileNameText {

QString toText(const QByteArray &name);
QByteArray toName(const QString &text);
// The text as a label shows it: each byte that was not UTF-8 as U+FFFD.
QString forDisplay(const QString &text);

} // namespace FileNameText
