// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The six case changes that the name and the extension lists share. The first character is the
// first user-perceived character, so a letter with its combining accent changes as one.
enum class CaseChange {
    FirstUpperRestLower,
    FirstLowerRestUpper,
    AllUpper,
    AllLower,
    FirstLower,
    FirstUpper,
};

QString changeCase(CaseChange change, const QString &text);
