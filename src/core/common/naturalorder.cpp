#include "core/common/naturalorder.h"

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

// Writes the case-folded character at `i` and returns the position after it.
qsizetype writeFolded(char16_t *&out, QStringView name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    if (c < 0x80) {
        // Most names are plain ASCII: no need for the Unicode tables.
        *out++ = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        return i + 1;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
        const char32_t folded =
            QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1].unicode()));
        if (QChar::requiresSurrogates(folded)) {
            *out++ = QChar::highSurrogate(folded);
            *out++ = QChar::lowSurrogate(folded);
        } else {
            *out++ = char16_t(folded);
        }
        return i + 2;
    }
    *out++ = QChar::toCaseFolded(c);
    return i + 1;
}

} // namespace

char16_t *writeNaturalSortKey(QStringView name, char16_t *out)
{
    qsizetype i = 0;
    while (i < name.size()) {
        if (isAsciiDigit(name[i].unicode()))
            i = writeDigitRun(out, name, i);
        else
            i = writeFolded(out, name, i);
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
