// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/naturalorder.h"

#include <QList>
#include <QVarLengthArray>

#include <algorithm>

namespace {

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A digit run becomes '0', its significant length, then its significant digits: '0' keeps
// the run where a digit sorts against other characters, and the length makes 10 follow 9
// without ever converting the run to an integer. Returns the end of the run.
qsizetype writeDigitRun(char16_t *&out, QStringView name, qsizetype start)
{
    const char16_t *const text = name.utf16();
    qsizetype end = start;
    while (end < name.size() && isAsciiDigit(text[end]))
        ++end;
    qsizetype first = start;
    while (first < end && text[first] == u'0')
        ++first;
    // Lengths stay below the surrogate range so that they compare by their plain value.
    const qsizetype length = std::min<qsizetype>(end - first, 0xCFFF);
    *out++ = u'0';
    *out++ = char16_t(length + 1);
    out = std::copy(text + first, text + end, out);
    return end;
}

// Combining marks that only put an accent on the letter before them.
bool isAccentMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

// The letter under the accents of `c`: its canonical decomposition followed as long as what
// comes after the first character is accents alone (é → e, ệ → ẹ → e). A Hangul syllable, whose
// decomposition holds letters, stays whole.
char32_t baseLetter(char32_t c)
{
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QList<uint> parts = QChar::decomposition(c).toUcs4();
        if (parts.isEmpty() ||
            !std::all_of(parts.begin() + 1, parts.end(), [](uint p) { return isAccentMark(p); }))
            break;
        c = parts.first();
    }
    return c;
}

// What a character becomes in the key: 0 for an accent, otherwise its base letter case-folded.
char32_t primaryOf(char32_t c)
{
    return isAccentMark(c) ? 0 : QChar::toCaseFolded(baseLetter(c));
}

// Precomposed letters of Latin, Greek and Cyrillic are all below U+2000: their primary
// characters are looked up once rather than decomposed in every name.
constexpr char16_t TableEnd = 0x2000;

struct PrimaryTable
{
    char16_t units[TableEnd];

    PrimaryTable()
    {
        for (char32_t c = 0; c < TableEnd; ++c)
            units[c] = char16_t(primaryOf(c)); // a decomposition below U+2000 stays in 16 bits
    }
};

const PrimaryTable &primaryTable()
{
    static const PrimaryTable table;
    return table;
}

void writeCodePoint(char16_t *&out, char32_t c)
{
    if (c == 0)
        return;
    if (QChar::requiresSurrogates(c)) {
        *out++ = QChar::highSurrogate(c);
        *out++ = QChar::lowSurrogate(c);
    } else {
        *out++ = char16_t(c);
    }
}

// Writes the character at `i` with its accents dropped and its case folded, and returns the
// position after it.
qsizetype writeFolded(char16_t *&out, QStringView name, qsizetype i, const PrimaryTable &table)
{
    const char16_t c = name[i].unicode();
    if (c < 0x80) {
        // Most names are plain ASCII: no need for the Unicode tables.
        *out++ = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        return i + 1;
    }
    if (c < TableEnd) {
        if (const char16_t primary = table.units[c])
            *out++ = primary;
        return i + 1;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
        writeCodePoint(out, primaryOf(QChar::surrogateToUcs4(c, name[i + 1].unicode())));
        return i + 2;
    }
    writeCodePoint(out, primaryOf(c));
    return i + 1;
}

} // namespace

char16_t *writeNaturalSortKey(QStringView name, char16_t *out)
{
    const PrimaryTable &table = primaryTable();
    qsizetype i = 0;
    while (i < name.size()) {
        if (isAsciiDigit(name[i].unicode()))
            i = writeDigitRun(out, name, i);
        else
            i = writeFolded(out, name, i, table);
    }
    return out;
}

QString naturalSortKey(QStringView name)
{
    // Written aside first, so that the key keeps only the room it uses.
    QVarLengthArray<char16_t, 256> buffer(naturalSortKeyBound(name.size()));
    const char16_t *const end = writeNaturalSortKey(name, buffer.data());
    return QString(reinterpret_cast<const QChar *>(buffer.data()), end - buffer.data());
}

bool naturalLess(QStringView a, QStringView b)
{
    return naturalSortKey(a) < naturalSortKey(b);
}
