// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/filenametext.h"

#include <QByteArrayView>

namespace {

// Converts file names between bytes and QString without losing bytes that are not UTF-8. toText
// decodes valid UTF-8 in one call; otherwise it walks the bytes, decoding each well-formed
// sequence that validSequenceLength finds and turning every other byte into the unit 0xDC00 plus
// that byte. toName reverses this, and forDisplay runs a text through toName and back through
// fromUtf8 so those bytes show as replacement characters.
constexpr char16_t EscapeBase = 0xDC00;

bool isEscapedByte(char16_t unit)
{
    // Only 0xDC80 to 0xDCFF are escapes, since a byte below 0x80 is always valid UTF-8 and never
    // escaped.
    return unit >= 0xDC80 && unit <= 0xDCFF;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none.
qsizetype validSequenceLength(const unsigned char *bytes, qsizetype at, qsizetype size)
{
    const unsigned char lead = bytes[at];
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF; // no encoded surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Example: E0 80 80 fails at its second byte (below 0xA0), so each of the three bytes is
    // escaped alone.
    if (at + length > size || bytes[at + 1] < low || bytes[at + 1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(bytes[at + i]))
            return 0;
    return length;
}

} // namespace

namespace FileNameText {

QString toText(const QByteArray &name)
{
    if (QByteArrayView(name).isValidUtf8())
        return QString::fromUtf8(name);
    const auto *bytes = reinterpret_cast<const unsigned char *>(name.constData());
    QString text;
    text.reserve(name.size());
    for (qsizetype at = 0; at < name.size();) {
        const qsizetype length = validSequenceLength(bytes, at, name.size());
        if (length == 0) {
            text.append(QChar(char16_t(EscapeBase + bytes[at])));
            ++at;
        } else {
            text.append(QString::fromUtf8(name.constData() + at, length));
            at += length;
        }
    }
    return text;
}

QByteArray toName(const QString &text)
{
    bool escaped = false;
    for (const QChar c : text)
        escaped = escaped || c.isSurrogate();
    // A text with no surrogate at all is plain, and toUtf8 gives the same bytes.
    if (!escaped)
        return text.toUtf8();
    QByteArray name;
    name.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            name.append(text.mid(i, 2).toUtf8());
            ++i;
        } else if (isEscapedByte(unit)) {
            // The unit minus 0xDC00 lies in 0x80 to 0xFF, the byte that was escaped.
            name.append(char(unit - EscapeBase));
        } else {
            name.append(QString(QChar(unit)).toUtf8()); // any other lone surrogate: U+FFFD
        }
    }
    return name;
}

QString forDisplay(const QString &text)
{
    return QString::fromUtf8(toName(text));
}

} // namespace FileNameText
