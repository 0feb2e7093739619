// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/namesplit.h"

#include <QTextBoundaryFinder>

namespace {

constexpr int MaxExtensionCharacters = 3;

// Length in UTF-16 units of the first `count` user-perceived characters of `text`.
qsizetype graphemePrefixLength(const QString &text, int count)
{
    // Each toNextBoundary call steps over one grapheme cluster; a negative result means the text
    // ended first, so a shorter rest is kept whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text.size();
        end = next;
    }
    return end;
}

} // namespace

NameParts splitName(const QString &name)
{
    // Only the first dot splits: "a.tar.gz" gives base "a" and extension "tar".
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return {name, QString()};
    const QString rest = name.mid(dot + 1);
    return {name.left(dot), rest.left(graphemePrefixLength(rest, MaxExtensionCharacters))};
}
