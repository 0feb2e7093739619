// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Natural order of names as a French reader expects it: runs of digits compare by their
// numeric value (IMG_2 before IMG_10), everything else compares with case and accents folded
// (Dossier, École, Été, etude, Zoo): an accent is dropped, a letter stands for its base letter.
//
// naturalSortKey(a) < naturalSortKey(b) (plain QString comparison) exactly when a comes
// before b in natural order; names whose keys are equal (IMG_01 / img_1, Été / ete) are left
// to the caller's tie-break.
QString naturalSortKey(QStringView name);

// The longest key a name of `nameLength` UTF-16 units can have: each digit run grows by two
// at most, and runs are at least one character apart.
constexpr qsizetype naturalSortKeyBound(qsizetype nameLength)
{
    return 2 * nameLength + 2;
}

// Writes the key of `name` at `out`, which has room for naturalSortKeyBound(name.size())
// units, and returns the end of what was written. For sorting many names without one
// allocation per key.
char16_t *writeNaturalSortKey(QStringView name, char16_t *out);

// Convenience comparison built on the keys.
bool naturalLess(QStringView a, QStringView b);
