/*
 * Changes the letter case of a name, either whole or as a first character against the rest. The
 * first character is found by grapheme boundary, so a letter and its combining marks change
 * together.
 */
#include "rename/casechange.h"

#include <QTextBoundaryFinder>

namespace {

qsizetype firstCharacterLength(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    // toNextBoundary() returns -1 when no boundary follows. The whole text then counts as the
    // first character.
    return end < 0 ? text.size() : end;
}

} // namespace

QString changeCase(CaseChange change, const QString &text)
{
    switch (change) {
    case CaseChange::AllUpper:
        return text.toUpper();
    case CaseChange::AllLower:
        return text.toLower();
    default:
        break;
    }
    const qsizetype split = firstCharacterLength(text);
    const QString first = text.left(split);
    const QString rest = text.mid(split);
    switch (change) {
    case CaseChange::FirstUpperRestLower:
        return first.toUpper() + rest.toLower();
    case CaseChange::FirstLowerRestUpper:
        return first.toLower() + rest.toUpper();
    case CaseChange::FirstLower:
        return first.toLower() + rest;
    default:
        // The remaining kinds land here: first character upper, rest as it was.
        return first.toUpper() + rest;
    }
}
