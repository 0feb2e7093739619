// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/journaltext.h"

#include <cstring>

namespace JournalText {

namespace {

// Bytes following a lead byte, or -1 when it cannot start a character.
int followers(unsigned char lead)
{
    // Leads C0 and C1 could only start overlong two-byte forms, and F5 and above would go beyond
    // U+10FFFF, so these and lone continuation bytes 80–BF give -1.
    if (lead < 0x80)
        return 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;
}

// The second byte's range: no overlong form, no surrogate, nothing beyond U+10FFFF.
bool secondFits(unsigned char lead, unsigned char second)
{
    // After E0 a byte below A0 would be an overlong three-byte form, after ED one above 9F a
    // surrogate, after F0 one below 90 an overlong four-byte form, and after F4 one above 8F
    // beyond U+10FFFF.
    switch (lead) {
    case 0xE0:
        return second >= 0xA0 && second <= 0xBF;
    case 0xED:
        return second >= 0x80 && second <= 0x9F;
    case 0xF0:
        return second >= 0x90 && second <= 0xBF;
    case 0xF4:
        return second >= 0x80 && second <= 0x8F;
    default:
        return second >= 0x80 && second <= 0xBF;
    }
}

void putEscaped(QByteArray *line, const QByteArray &text)
{
    static const char Hex[] = "0123456789abcdef";
    // Runs of plain bytes, nearly every name whole, are copied at once.
    const char *run = text.constData();
    const char *const end = run + text.size();
    for (const char *at = run; at < end; ++at) {
        const char c = *at;
        const auto byte = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && byte >= 0x20)
            continue;
        // The plain run before this byte goes out first, and the next run starts just after it.
        line->append(run, at - run);
        run = at + 1;
        if (byte >= 0x20) {
            *line += '\\';
            *line += c;
        } else {
            *line += "\\u00";
            *line += Hex[byte >> 4];
            *line += Hex[byte & 15];
        }
    }
    line->append(run, end - run);
}

} // namespace

bool isStrictUtf8(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const int more = followers(data[i]);
        // A lead that needs more bytes than remain fails, e.g. a lone 0xC3 at the end.
        if (more < 0 || i + more >= size)
            return false;
        if (more > 0 && !secondFits(data[i], data[i + 1]))
            return false;
        // Third and fourth bytes need only be continuation bytes (10xxxxxx), since the second was
        // checked more tightly above.
        for (int k = 2; k <= more; ++k)
            if ((data[i + k] & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}

void putBytesField(QByteArray *line, const char *key, const QByteArray &bytes)
{
    *line += '"';
    *line += key;
    // A NUL is valid UTF-8, so it is checked separately, and such bytes go to base 64.
    if (isStrictUtf8(bytes) && !bytes.contains('\0')) {
        *line += "\":\"";
        putEscaped(line, bytes);
    } else {
        *line += "64\":\"";
        *line += bytes.toBase64();
    }
    *line += '"';
}

bool Cursor::take(const char *literal)
{
    const qsizetype length = qsizetype(std::strlen(literal));
    // On a mismatch, or when too little of the line remains, the position stays where it was.
    if (m_line.size() - m_at < length || std::memcmp(m_line.constData() + m_at, literal, length))
        return false;
    m_at += length;
    return true;
}

bool Cursor::number(qint64 *value)
{
    qsizetype at = m_at;
    qint64 result = 0;
    // At most 15 digits are read, so the value stays far inside qint64; a longer number stops
    // there, leaving a digit that the next piece does not expect.
    while (at < m_line.size() && m_line.at(at) >= '0' && m_line.at(at) <= '9' && at - m_at < 15)
        result = result * 10 + (m_line.at(at++) - '0');
    // One digit at least, and no leading zero but for 0 itself, as JSON has it.
    if (at == m_at || (m_line.at(m_at) == '0' && at - m_at > 1))
        return false;
    m_at = at;
    *value = result;
    return true;
}

bool Cursor::string(QByteArray *value)
{
    // Without escapes, the string ends at the next quote; a backslash or control byte inside means
    // the line needs the JSON reader.
    if (m_at >= m_line.size() || m_line.at(m_at) != '"')
        return false;
    const qsizetype end = m_line.indexOf('"', m_at + 1);
    if (end < 0)
        return false;
    const QByteArray text = m_line.mid(m_at + 1, end - m_at - 1);
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
            return false;
    if (!isStrictUtf8(text))
        return false;
    *value = text;
    m_at = end + 1;
    return true;
}

bool Cursor::bytesField(const char *key, QByteArray *bytes)
{
    const qsizetype start = m_at;
    // The key is matched as a prefix, so "folder64" passes for key "folder", and its "64" is taken
    // next.
    if (!take("\"") || !take(key)) {
        // Every failure puts the position back, so readStepFast can still read a step line that
        // has no folder field.
        m_at = start;
        return false;
    }
    const bool encoded = take("64");
    QByteArray text;
    if (!take("\":") || !string(&text)) {
        m_at = start;
        return false;
    }
    if (!encoded) {
        *bytes = text;
        return true;
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        m_at = start;
        return false;
    }
    *bytes = decoded.decoded;
    return true;
}

} // namespace JournalText
