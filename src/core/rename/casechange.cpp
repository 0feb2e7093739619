// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/casechange.h"

#include <QTextBoundaryFinder>

namespace {

// Applies the six case changes while passing through, unchanged, the units that stand for bytes
// that are not UTF-8. The whole-text modes map the text directly; the others split off the first
// grapheme cluster, found with QTextBoundaryFinder, and map the two parts separately. mapCase cuts
// the text at each lone surrogate, maps the runs between them and copies each surrogate as it is.
qsizetype firstCharacterLength(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    // A negative boundary means none was found, so the whole text counts as the first character.
    return end < 0 ? text.size() : end;
}

bool isLoneSurrogate(const QString &text, qsizetype at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate())
        return at + 1 >= text.size() || !text.at(at + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return at == 0 || !text.at(at - 1).isHighSurrogate();
    return false;
}

// Qt's case mapping turns a lone surrogate into U+FFFD; those stand for bytes of a name that
// are not UTF-8 and must come through as they are.
QString mapCase(const QString &text, bool upper)
{
    const auto map = [upper](const QString &part) {
        return upper ? part.toUpper() : part.toLower();
    };
    QString result;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (isLoneSurrogate(text, at)) {
            // Example: "a", U+DCE9, "b" in upper case gives "A" here, then U+DCE9 copied, then "B"
            // from the tail.
            result += map(text.mid(start, at - start)) + text.at(at);
            start = at + 1;
        }
    }
    // With no lone surrogate start stays 0 and the text maps in one call.
    return start == 0 ? map(text) : result + map(text.mid(start));
}

} // namespace

QString changeCase(CaseChange change, const QString &text)
{
    switch (change) {
    case CaseChange::AllUpper:
        return mapCase(text, true);
    case CaseChange::AllLower:
        return mapCase(text, false);
    default:
        break;
    }
    // A letter followed by a combining accent gives a split of 2, so the letter and its accent
    // change together.
    const qsizetype split = firstCharacterLength(text);
    const QString first = text.left(split);
    const QString rest = text.mid(split);
    switch (change) {
    case CaseChange::FirstUpperRestLower:
        return mapCase(first, true) + mapCase(rest, false);
    case CaseChange::FirstLowerRestUpper:
        return mapCase(first, false) + mapCase(rest, true);
    case CaseChange::FirstLower:
        return mapCase(first, false) + rest;
    default:
        return mapCase(first, true) + rest;
    }
}
