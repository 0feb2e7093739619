// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/modelists.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace ModeLists {

// Returned in the filling order of nameModeList; the last entry reuses ReplaceByText, so a chosen
// label can be compared against that constant instead of repeating the text.
QStringList nameModes()
{
    return {
        QStringLiteral("1er lettre en Maj + Nom en Minuscule"),
        QStringLiteral("1er lettre en Min + Nom en Majuscule"),
        QStringLiteral("Date Système + le nom actuel"),
        QStringLiteral("Date Fichier + le nom actuel"),
        QStringLiteral("Nom actuel + Date Système"),
        QStringLiteral("Nom actuel + Date Fichier"),
        QStringLiteral("Nom actuel + Heure Système"),
        QStringLiteral("Heure Système + le nom actuel"),
        QStringLiteral("Nom actuel + Heure Fichier"),
        QStringLiteral("Heure Fichier + le nom actuel"),
        QStringLiteral("Nom actuel en Majuscule"),
        QStringLiteral("Nom actuel en Minuscule"),
        QStringLiteral("Première lettre en Minuscule"),
        QStringLiteral("Première lettre en Majuscule"),
        QStringLiteral("Remplace par Date Système"),
        QStringLiteral("Remplace par Date et Heure Système"),
        QStringLiteral("Remplace par Heure Système"),
        QStringLiteral("Remplace par Date Fichier"),
        QStringLiteral("Remplace par Date et Heure Fichier"),
        QStringLiteral("Remplace par Heure Fichier"),
        ReplaceByText,
    };
}

// Same scheme as nameModes, with ReplaceByExtension as the final entry.
QStringList extensionModes()
{
    return {
        QStringLiteral("1er lettre en Maj + Ext en Minuscule"),
        QStringLiteral("1er lettre en Min + Ext en Majuscule"),
        QStringLiteral("Extension actuelle en Majuscule"),
        QStringLiteral("Extension actuelle en Minuscule"),
        QStringLiteral("Première lettre en Minuscule"),
        QStringLiteral("Première lettre en Majuscule"),
        ReplaceByExtension,
    };
}

QStringList filePatterns()
{
    // The first entry is a bare "*", which gives "*.*", a pattern FilePattern treats as every
    // name; the others are extensions without their dot, 77 entries in all.
    static const char *const extensions[] = {
        "*",   "386", "3gr", "acl", "acm", "acv", "arc", "arj",  "bak", "bas", "bat", "bin", "bmp",
        "cab", "cag", "cfg", "com", "cpe", "cpi", "cpx", "dat",  "dll", "dme", "doc", "dot", "drv",
        "dtf", "eif", "exe", "fon", "gif", "hlp", "htm", "html", "ico", "inf", "ini", "jpe", "jpeg",
        "jpg", "kld", "lnk", "log", "lst", "mfd", "mid", "mov",  "mtx", "nav", "nls", "nud", "oca",
        "ocx", "olb", "old", "pdf", "pif", "qtc", "qtw", "ra",   "sam", "scf", "scr", "sfc", "sfo",
        "spd", "srg", "sys", "ttf", "txt", "uu",  "vxd", "wav",  "wbf", "wri", "xls", "zip",
    };
    QStringList patterns;
    patterns.reserve(std::size(extensions));
    // Each extension gets the "*." prefix, so "txt" becomes "*.txt"; QLatin1StringView is enough
    // because every entry is ASCII.
    for (const char *extension : extensions)
        patterns.append(QStringLiteral("*.") + QLatin1StringView(extension));
    return patterns;
}

QStringList sortedForDisplay(const QStringList &entries)
{
    // French collation places an accented letter after its plain letter, and case-insensitive
    // comparison makes "abc" and "ABC" equal, which leaves their order to the stable sort.
    QCollator collator{QLocale(QLocale::French)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList sorted = entries;
    // std::stable_sort keeps entries the collator calls equal in their input order, so they never
    // swap from one call to the next.
    std::stable_sort(sorted.begin(), sorted.end(), [&collator](const QString &a, const QString &b) {
        return collator.compare(a, b) < 0;
    });
    return sorted;
}

} // namespace ModeLists
