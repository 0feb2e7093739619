// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeattr/hiddenlist.h"

#include <QSet>

namespace HiddenList {

// The text is split at each '\n'. Empty lines are skipped, and a last line without a break still
// counts: "a\n\nb" gives a and b.
QList<QByteArrayView> nameViews(QByteArrayView text)
{
    QList<QByteArrayView> found;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        if (end > start)
            found.append(text.sliced(start, end - start));
        // Past the last break, end is the text's size, so start moves beyond the text and the loop
        // ends.
        start = end + 1;
    }
    return found;
}

QList<QByteArray> names(const QByteArray &text)
{
    QList<QByteArray> found;
    for (const QByteArrayView name : nameViews(text))
        found.append(name.toByteArray());
    return found;
}

bool canList(const QByteArray &name)
{
    return !name.isEmpty() && !name.contains('\n');
}

// held starts with the names already listed, so neither an existing name nor one repeated in
// `added` is appended twice.
QByteArray withNames(const QByteArray &text, const QList<QByteArray> &added)
{
    QSet<QByteArray> held;
    for (const QByteArray &name : names(text))
        held.insert(name);
    QByteArray result = text;
    for (const QByteArray &name : added) {
        if (!canList(name) || held.contains(name))
            continue;
        // A text whose last line has no break gets one first, so "a" with b added gives "a\nb\n",
        // not "ab\n".
        if (!result.isEmpty() && !result.endsWith('\n'))
            result += '\n';
        result += name + '\n';
        held.insert(name);
    }
    return result;
}

// Each line is copied with its own break unless its content is one of `removed`, so "a\nb\nc"
// without b gives "a\nc" and blank lines stay where they are.
QByteArray withoutNames(const QByteArray &text, const QList<QByteArray> &removed)
{
    QSet<QByteArray> gone;
    // Names canList refuses are left out; an empty one would otherwise match and remove every
    // blank line.
    for (const QByteArray &name : removed)
        if (canList(name))
            gone.insert(name);
    QByteArray result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        if (!gone.contains(text.mid(start, end - start)))
            result += QByteArrayView(text).sliced(start, next - start);
        start = next;
    }
    return result;
}

// An empty text, or one of line breaks only, holds no name.
bool namesNothing(const QByteArray &text)
{
    for (const char c : text)
        if (c != '\n')
            return false;
    return true;
}

} // namespace HiddenList
