#include "app/naturalorder.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A digit run becomes '0', its significant length, then its significant digits: '0' keeps
// the run where a digit sorts against other characters, and the length makes 10 follow 9
// without ever converting the run to an integer. Returns the end of the run.
qsizetype writeDigitRun(QChar *&out, QStringView name, qsizetype start)
{
    qsizetype end = start;
    while (end < name.size() && isAsciiDigit(name[end]))
        ++end;
    qsizetype first = start;
    while (first < end && name[first] == u'0')
        ++first;
    // Lengths stay below the surrogate range so that they compare by their plain value.
    const qsizetype length = std::min<qsizetype>(end - first, 0xCFFF);
    *out++ = u'0';
    *out++ = QChar(char16_t(length + 1));
    out = std::copy(name.begin() + first, name.begin() + end, out);
    return end;
}

// Writes the case-folded character at `i` and returns the position after it.
qsizetype writeFolded(QChar *&out, QStringView name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    if (c < 0x80) {
        // Most names are plain ASCII: no need for the Unicode tables.
        *out++ = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        return i + 1;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
        const char32_t folded =
            QChar::toCaseFolded(QChar::surrogateToUcs4(c, name[i + 1].unicode()));
        if (QChar::requiresSurrogates(folded)) {
            *out++ = QChar(QChar::highSurrogate(folded));
            *out++ = QChar(QChar::lowSurrogate(folded));
        } else {
            *out++ = QChar(char16_t(folded));
        }
        return i + 2;
    }
    *out++ = QChar(QChar::toCaseFolded(c));
    return i + 1;
}

} // namespace

QString naturalSortKey(QStringView name)
{
    // A run of digits grows by two at most, and runs are at least one character apart.
    QString key;
    key.resize(2 * name.size() + 2);
    QChar *const begin = key.data();
    QChar *out = begin;
    qsizetype i = 0;
    while (i < name.size()) {
        if (isAsciiDigit(name[i]))
            i = writeDigitRun(out, name, i);
        else
            i = writeFolded(out, name, i);
    }
    key.truncate(out - begin);
    return key;
}

bool naturalLess(QStringView a, QStringView b)
{
    return naturalSortKey(a) < naturalSortKey(b);
}
