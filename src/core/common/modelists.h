// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace ModeLists {

// The 21 name modes of nameModeList, in their filling order.
QStringList nameModes();
// The 7 extension modes of extensionModeList, in their filling order.
QStringList extensionModes();
// The 77 patterns of fileTypeFilter's list, in order.
QStringList filePatterns();

inline const QString ReplaceByText = QStringLiteral("Remplace par Texte");
inline const QString ReplaceByExtension = QStringLiteral("Remplace par autre Extension");

// Entries sorted alphabetically as a sorted list box shows them: case-insensitive, French
// collation (accents after their plain letter), stable for equal entries.
QStringList sortedForDisplay(const QStringList &entries);

} // namespace ModeLists
