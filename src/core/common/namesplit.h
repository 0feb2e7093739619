// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct NameParts
{
    QString base;      // characters before the first dot (the whole name when there is none)
    QString extension; // at most three characters after the first dot
    bool operator==(const NameParts &) const = default;
};

// Splits a listed name at its first dot. The extension keeps at most three characters, counted
// as user-perceived characters (grapheme clusters): a surrogate pair or a letter with its
// combining accent is never cut in two.
NameParts splitName(const QString &name);
