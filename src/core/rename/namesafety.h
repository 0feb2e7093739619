// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a new name may hold. Names are text here, with the bytes of a name that were not UTF-8
// kept as lone surrogates (see FileNameText); each such unit stands for one byte.
namespace NameSafety {

// Characters no name holds: '/' and NUL everywhere; control characters and \ : * ? " < > |
// too on the volumes that refuse them (vfat, exFAT, NTFS).
bool isForbidden(QChar c, bool windowsCharacters);

// `replacement` when it holds no forbidden character itself, else "_".
QString safeReplacement(const QString &replacement, bool windowsCharacters);

// A text taken from tags: control characters, '/' and NUL (and the characters the volume
// refuses) become `replacement`; leading and trailing spaces and dots go.
QString tagText(const QString &text, bool windowsCharacters, const QString &replacement);

// A whole new name: each forbidden character becomes `replacement`.
QString nameCharacters(const QString &text, bool windowsCharacters, const QString &replacement);

// Bytes of the name the text stands for.
qsizetype byteLength(const QString &text);

// The longest start of `text` that holds at most `maxBytes` bytes, cut between two
// characters (never inside a UTF-8 sequence or a surrogate pair).
QString cutToBytes(const QString &text, qsizetype maxBytes);

} // namespace NameSafety
