// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/filepattern.h"

namespace {

// Reads the code point at `i` and moves `i` past it; a lone surrogate stands for itself.
char32_t nextCodePoint(QStringView s, qsizetype &i)
{
    const char16_t c = s[i].unicode();
    ++i;
    if (QChar::isHighSurrogate(c) && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i++].unicode());
    return c;
}

// Reads the code point that ends just before `i` and moves `i` back over it.
char32_t previousCodePoint(QStringView s, qsizetype &i)
{
    const char16_t c = s[--i].unicode();
    if (QChar::isLowSurrogate(c) && i > 0 && s[i - 1].isHighSurrogate())
        return QChar::surrogateToUcs4(s[--i].unicode(), c);
    return c;
}

// Folds code point by code point, the way matching folds the names.
QString foldCase(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = QChar::toCaseFolded(nextCodePoint(text, i));
        if (QChar::requiresSurrogates(c)) {
            folded.append(QChar(QChar::highSurrogate(c)));
            folded.append(QChar(QChar::lowSurrogate(c)));
        } else {
            folded.append(QChar(char16_t(c)));
        }
    }
    return folded;
}

bool isValidText(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'/' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool hasWildcard(QStringView pattern)
{
    for (const QChar c : pattern) {
        if (c == u'*' || c == u'?')
            return true;
    }
    return false;
}

// "*.txt" and the like: the name's folded tail compared with the literal suffix.
bool matchesSuffix(QStringView name, QStringView suffix)
{
    qsizetype n = name.size();
    qsizetype s = suffix.size();
    while (s > 0) {
        if (n == 0)
            return false;
        if (QChar::toCaseFolded(previousCodePoint(name, n)) != previousCodePoint(suffix, s))
            return false;
    }
    return true;
}

// Wildcard match with backtracking to the last "*"; the pattern is already folded.
bool matchesWildcard(QStringView name, QStringView pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype afterStar = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (p < pattern.size()) {
            qsizetype nextP = p;
            const char32_t pc = nextCodePoint(pattern, nextP);
            if (pc == U'*') {
                afterStar = p = nextP;
                starName = n;
                continue;
            }
            qsizetype nextN = n;
            const char32_t nc = QChar::toCaseFolded(nextCodePoint(name, nextN));
            if (pc == U'?' || pc == nc) {
                p = nextP;
                n = nextN;
                continue;
            }
        }
        if (afterStar < 0)
            return false;
        nextCodePoint(name, starName);
        n = starName;
        p = afterStar;
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool matchesPart(QStringView name, QStringView part)
{
    if (part.size() > 1 && part.front() == u'*' && !hasWildcard(part.mid(1)))
        return matchesSuffix(name, part.mid(1));
    return matchesWildcard(name, part);
}

} // namespace

FilePattern::FilePattern(const QString &text) : m_text(text), m_valid(isValidText(text))
{
    if (!m_valid) {
        // A refused pattern lists nothing rather than guessing what was meant.
        m_matchAll = false;
        return;
    }
    const QStringList pieces = text.split(u';', Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QString part = foldCase(piece.trimmed());
        if (part.isEmpty())
            continue;
        if (part == u"*" || part == u"*.*") {
            m_parts.clear();
            m_matchAll = true;
            return;
        }
        m_parts.append(part);
        // As on the desktop users know, a final ".*" may also match no extension at all.
        if (part.size() > 2 && part.endsWith(u".*"))
            m_parts.append(part.chopped(2));
    }
    m_matchAll = m_parts.isEmpty();
}

bool FilePattern::matches(QStringView name) const
{
    if (m_matchAll)
        return true;
    for (const QString &part : m_parts) {
        if (matchesPart(name, part))
            return true;
    }
    return false;
}
