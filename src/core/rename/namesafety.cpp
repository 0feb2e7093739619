// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/namesafety.h"

namespace {

bool isEscapedByte(QChar c)
{
    // Lone low surrogates in this range are the units that stand for undecodable name bytes; each
    // one counts as exactly one byte.
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

bool isTrimmed(QChar c)
{
    // Dots and any Unicode space are stripped from both ends of a tag text.
    return c == u'.' || c.isSpace();
}

// Bytes of the character starting at `at`, and how many UTF-16 units it takes.
qsizetype characterBytes(const QString &text, qsizetype at, qsizetype *units)
{
    const QChar c = text.at(at);
    *units = 1;
    // A valid surrogate pair is a character above U+FFFF, which takes 4 bytes in UTF-8.
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        *units = 2;
        return 4;
    }
    if (isEscapedByte(c))
        return 1;
    if (c.isSurrogate())
        return 3; // written as U+FFFD
    const char16_t unit = c.unicode();
    // UTF-8 lengths by code point; for example 'a' takes 1, 'é' (U+00E9) takes 2 and '€' (U+20AC)
    // takes 3.
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

// Every forbidden character is ASCII: one table per kind of volume, read for each character of
// every new name.
struct ForbiddenTables
{
    // Both tables are filled at compile time. `anywhere` forbids only NUL and '/'; `windows` adds
    // units 0x00 to 0x1F, DEL and the nine characters listed below.
    bool anywhere[0x80] = {};
    bool windows[0x80] = {};
    constexpr ForbiddenTables()
    {
        anywhere[0] = anywhere[int('/')] = true;
        for (int c = 0; c < 0x20; ++c)
            windows[c] = true;
        windows[0x7F] = true;
        for (const char c : {'/', '\\', ':', '*', '?', '"', '<', '>', '|'})
            windows[int(c)] = true;
    }
};
constexpr ForbiddenTables Forbidden;

inline bool isForbiddenUnit(char16_t unit, bool windowsCharacters)
{
    // The check `unit < 0x80` comes first, so the table is never indexed past its end; no unit at
    // or above 0x80 is ever forbidden.
    return unit < 0x80 && (windowsCharacters ? Forbidden.windows : Forbidden.anywhere)[unit];
}

} // namespace

namespace NameSafety {

bool isForbidden(QChar c, bool windowsCharacters)
{
    return isForbiddenUnit(c.unicode(), windowsCharacters);
}

QString safeReplacement(const QString &replacement, bool windowsCharacters)
{
    // Other_Control characters are refused too, even when windowsCharacters is false, so a
    // replacement holding a tab still falls back to "_".
    for (const QChar c : replacement)
        if (isForbidden(c, windowsCharacters) || c.category() == QChar::Other_Control)
            return QStringLiteral("_");
    return replacement;
}

QString tagText(const QString &text, bool windowsCharacters, const QString &replacement)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        // Control characters are replaced on every volume here, unlike in nameCharacters, which
        // only replaces the table's characters.
        if (isForbidden(c, windowsCharacters) || c.category() == QChar::Other_Control) {
            safe += replacement;
        } else if (c.isHighSurrogate() && at + 1 < text.size() &&
                   text.at(at + 1).isLowSurrogate()) {
            safe += c;
            safe += text.at(++at);
        } else if (c.isSurrogate()) {
            // A tag is text, never raw name bytes: half a pair is no character.
            safe += QChar::ReplacementCharacter;
        } else {
            safe += c;
        }
    }
    // Trimming happens after replacement, so a replacement of "." or " " at either end is stripped
    // as well. For example, " .Abc. " gives "Abc".
    qsizetype start = 0, end = safe.size();
    while (start < end && isTrimmed(safe.at(start)))
        ++start;
    while (end > start && isTrimmed(safe.at(end - 1)))
        --end;
    return safe.mid(start, end - start);
}

QString nameCharacters(const QString &text, bool windowsCharacters, const QString &replacement)
{
    // First scans for a forbidden unit; when there is none, the text comes back as it was, with no
    // rebuild.
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype first = 0;
    while (first < text.size() && !isForbiddenUnit(units[first], windowsCharacters))
        ++first;
    if (first == text.size())
        return text;
    // The part before the first forbidden unit is taken whole, and only the rest is walked
    // character by character. Lone surrogates are kept, since they are raw name bytes.
    QString safe = text.left(first);
    for (qsizetype at = first; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (isForbidden(c, windowsCharacters))
            safe += replacement;
        else
            safe += c;
    }
    return safe;
}

qsizetype byteLength(const QString &text)
{
    qsizetype bytes = 0;
    qsizetype units = 1;
    // `units` tells the loop how far to step: 2 after a valid surrogate pair, else 1. For example,
    // "aé" counts 1 + 2 = 3 bytes.
    for (qsizetype at = 0; at < text.size(); at += units)
        bytes += characterBytes(text, at, &units);
    return bytes;
}

QString cutToBytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype units = 1;
    qsizetype at = 0;
    for (; at < text.size(); at += units) {
        // The cut stops at the first character that would go past maxBytes. For example, "aé" with
        // maxBytes 2 gives "a", and maxBytes 0 gives an empty text.
        const qsizetype next = bytes + characterBytes(text, at, &units);
        if (next > maxBytes)
            break;
        bytes = next;
    }
    return text.left(at);
}

} // namespace NameSafety
