// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeattr/dosattribrecord.h"

#include "core/common/attributetable.h"

#include <QtEndian>

namespace {

// valid_flags bit that says the attribute field holds the attribute (versions 3 to 5).
constexpr quint32 AttributeValid = 0x1;

struct Layout
{
    qsizetype textLength = 0; // bytes of text before its NUL
    quint16 version = 0;
    qsizetype body = 0; // offset of the version's fields
};

qsizetype aligned(qsizetype offset, qsizetype to)
{
    return (offset + to - 1) / to * to;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "0x" and one or more hex digits that fit 32 bits: their value and the length read.
std::optional<quint32> hexPrefix(const QByteArray &value, qsizetype *end)
{
    if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X'))
        return std::nullopt;
    quint64 word = 0;
    qsizetype i = 2;
    for (int digit = 0; i < value.size() && (digit = hexDigit(value[i])) >= 0; ++i) {
        word = word * 16 + quint64(digit);
        if (word > 0xFFFFFFFFu)
            return std::nullopt;
    }
    *end = i;
    return i == 2 ? std::nullopt : std::optional<quint32>(quint32(word));
}

// Hex text followed by nothing but NULs, as Wine and Samba's oldest form store it.
std::optional<quint32> textWord(const QByteArray &value)
{
    qsizetype end = 0;
    const std::optional<quint32> word = hexPrefix(value, &end);
    for (qsizetype i = end; word && i < value.size(); ++i) {
        if (value[i] != '\0')
            return std::nullopt;
    }
    return word;
}

// Bytes of the fixed fields of each version (version 2 ends with a name after them).
qsizetype fixedFields(quint16 version)
{
    switch (version) {
    case 1:
        return 40;
    case 2:
        return 52;
    case 3:
        return 44;
    case 4:
        return 24;
    case 5:
        return 16;
    default:
        return -1;
    }
}

quint16 uint16At(const QByteArray &value, qsizetype at)
{
    return qFromLittleEndian<quint16>(value.constData() + at);
}

quint32 uint32At(const QByteArray &value, qsizetype at)
{
    return qFromLittleEndian<quint32>(value.constData() + at);
}

std::optional<Layout> recordLayout(const QByteArray &value)
{
    const qsizetype nul = value.indexOf('\0');
    if (nul < 0)
        return std::nullopt;
    qsizetype end = 0;
    if (nul > 0 && (!hexPrefix(value.left(nul), &end) || end != nul))
        return std::nullopt;
    // NDR aligns each number on its size from the start: the version (twice, the second time
    // as the union's level) on 2, the fields on 4.
    const qsizetype versionAt = aligned(nul + 1, 2);
    if (value.size() < versionAt + 4 ||
        uint16At(value, versionAt) != uint16At(value, versionAt + 2))
        return std::nullopt;
    const Layout layout{nul, uint16At(value, versionAt), aligned(versionAt + 4, 4)};
    const qsizetype fields = fixedFields(layout.version);
    if (fields < 0 || value.size() < layout.body + fields)
        return std::nullopt;
    return layout;
}

// Version 1 starts with the attribute; the others with flags, then the attribute.
qsizetype attributeAt(const Layout &layout)
{
    return layout.body + (layout.version == 1 ? 0 : 4);
}

quint32 recordAttributes(const QByteArray &value, const Layout &layout)
{
    if (layout.version >= 3 && !(uint32At(value, layout.body) & AttributeValid))
        return 0;
    return uint32At(value, attributeAt(layout));
}

// The record's header for `text`, then its fields as they were.
QByteArray reframed(const QByteArray &value, const Layout &layout, const QByteArray &text)
{
    if (text.size() == layout.textLength)
        return QByteArray(value).replace(0, text.size(), text);
    QByteArray result = text;
    result.append('\0');
    result.append(aligned(result.size(), 2) - result.size(), '\0');
    const char version[2] = {char(layout.version & 0xFF), char(layout.version >> 8)};
    result.append(version, 2).append(version, 2);
    result.append(aligned(result.size(), 4) - result.size(), '\0');
    return result.append(value.constData() + layout.body, value.size() - layout.body);
}

} // namespace

namespace DosAttribRecord {

Decoded decode(const QByteArray &value)
{
    if (value.isEmpty())
        return {Form::Text, 0};
    if (const std::optional<quint32> word = textWord(value))
        return {Form::Text, *word};
    if (const std::optional<Layout> layout = recordLayout(value))
        return {Form::Record, recordAttributes(value, *layout)};
    return {};
}

std::optional<QByteArray> withAttributes(const QByteArray &value, quint32 attributes)
{
    const std::optional<Layout> layout = recordLayout(value);
    if (!layout)
        return std::nullopt;
    const quint32 attribute =
        (recordAttributes(value, *layout) & ~Attribute::Known) | (attributes & Attribute::Known);
    const QByteArray text =
        layout->textLength == 0 ? QByteArray() : "0x" + QByteArray::number(attribute, 16);
    QByteArray result = reframed(value, *layout, text);
    const qsizetype shift = result.size() - value.size();
    Layout moved = *layout;
    moved.body += shift;
    qToLittleEndian(attribute, result.data() + attributeAt(moved));
    if (moved.version >= 3)
        qToLittleEndian(uint32At(result, moved.body) | AttributeValid, result.data() + moved.body);
    return result;
}

} // namespace DosAttribRecord
