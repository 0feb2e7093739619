// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/entrystate.h"

#include <QList>

#include <cctype>
#include <charconv>

namespace {

// "seconds.nanoseconds", the nanoseconds on nine digits. Written into `out`, which has room
// for 32 characters; returns the end. A journal holds one or two per file: no allocation.
char *putTime(char *out, qint64 seconds, qint64 nanoseconds)
{
    out = std::to_chars(out, out + 20, seconds).ptr;
    *out++ = '.';
    if (nanoseconds < 0 || nanoseconds > 999999999) // never from a file; written as it is
        return std::to_chars(out, out + 11, nanoseconds).ptr;
    // Digits are written from the right and padded with zeros, so 5000 nanoseconds become
    // "000005000": the fixed nine digits readTime insists on.
    for (int digit = 8; digit >= 0; --digit, nanoseconds /= 10)
        out[digit] = char('0' + nanoseconds % 10);
    return out + 9;
}

QByteArray timeText(qint64 seconds, qint64 nanoseconds)
{
    char text[32];
    return QByteArray(text, putTime(text, seconds, nanoseconds) - text);
}

bool readTime(const QByteArray &text, qint64 *seconds, qint64 *nanoseconds)
{
    const qsizetype dot = text.indexOf('.');
    // At least one digit of seconds and exactly nine after the dot; "12.5" is refused.
    if (dot <= 0 || text.size() - dot - 1 != 9)
        return false;
    bool secondsOk = false, nanosecondsOk = false;
    *seconds = text.left(dot).toLongLong(&secondsOk);
    *nanoseconds = text.mid(dot + 1).toLongLong(&nanosecondsOk);
    // Seconds may be negative (before 1970), but "-00000000" parses as 0, so a sign in the
    // nanoseconds is refused here.
    return secondsOk && nanosecondsOk && *nanoseconds >= 0 && !text.mid(dot + 1).startsWith('-');
}

} // namespace

QByteArray EntryTimes::encoded() const
{
    // Two times of at most 30 characters each, plus a space, fit.
    char text[64];
    char *end = putTime(text, accessSeconds, accessNanoseconds);
    *end++ = ' ';
    end = putTime(end, writeSeconds, writeNanoseconds);
    return QByteArray(text, end - text);
}

std::optional<EntryTimes> EntryTimes::decoded(const QByteArray &text)
{
    // A missing or extra space changes the part count, and the text is refused.
    const QList<QByteArray> parts = text.split(' ');
    EntryTimes times;
    if (parts.size() != 2 ||
        !readTime(parts.at(0), &times.accessSeconds, &times.accessNanoseconds) ||
        !readTime(parts.at(1), &times.writeSeconds, &times.writeNanoseconds))
        return std::nullopt;
    return times;
}

QByteArray EntryAttributes::encoded() const
{
    static const char Hex[] = "0123456789abcdef";
    char octal[24];
    QByteArray text;
    text.reserve(16 + storedValue.size() * 2);
    // The mode in octal without its leading zero: 0644 gives "644".
    text.append(octal, std::to_chars(octal, octal + sizeof octal, mode, 8).ptr - octal);
    text += ' ';
    // "-" marks no value; a value that is stored but empty leaves the middle part empty ("644
    // 0"), which decodes back as stored and empty.
    if (!stored)
        text += '-';
    for (const char c : stored ? storedValue : QByteArray()) {
        // High nibble first: byte 0x30 becomes "30".
        text += Hex[static_cast<unsigned char>(c) >> 4];
        text += Hex[static_cast<unsigned char>(c) & 15];
    }
    text += ' ';
    text += listedHidden ? '1' : '0';
    return text;
}

std::optional<EntryAttributes> EntryAttributes::decoded(const QByteArray &text)
{
    const QList<QByteArray> parts = text.split(' ');
    // The third part is the .hidden flag, exactly "0" or "1".
    if (parts.size() != 3 || (parts.at(2) != "0" && parts.at(2) != "1"))
        return std::nullopt;
    EntryAttributes attributes;
    bool modeOk = false;
    attributes.mode = parts.at(0).toUInt(&modeOk, 8);
    // Base 8 refuses digits such as 8 or 9, and bits beyond 07777 are refused too.
    if (!modeOk || attributes.mode > 07777)
        return std::nullopt;
    attributes.stored = parts.at(1) != "-";
    if (attributes.stored) {
        // Hex digits only, two per byte.
        for (const char c : parts.at(1))
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
        if (parts.at(1).size() % 2)
            return std::nullopt;
        attributes.storedValue = QByteArray::fromHex(parts.at(1));
    }
    attributes.listedHidden = parts.at(2) == "1";
    return attributes;
}

QByteArray EntryIdentity::encoded() const
{
    // device:inode:size:write time, e.g. "2049:131:4096:1700000000.000000000"; any field that
    // differs gives another text.
    return QByteArray::number(device) + ':' + QByteArray::number(inode) + ':' +
           QByteArray::number(size) + ':' + timeText(writeSeconds, writeNanoseconds);
}
