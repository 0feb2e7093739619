// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The value of user.DOSATTRIB in the forms other programs leave in it: Wine's hex text ("0x22",
// with or without its NUL) and the binary record of Samba and of the kernel's SMB server. A
// record is NDR: a hex text (empty in versions 4 and 5) and its NUL, the version twice, then
// that version's fields, the attribute and the creation time among them.
namespace DosAttribRecord {

enum class Form {
    Text,    // hex text, or an empty value
    Record,  // a binary record of version 1 to 5
    Unknown, // anything else: data of another program, never to be overwritten
};

struct Decoded
{
    Form form = Form::Unknown;
    quint32 attributes = 0; // 0 for an unknown value
};

Decoded decode(const QByteArray &value);

// A record with its read-only, hidden, system and archive bits taken from `attributes`; its
// other attribute bits and every other field are kept, and its text, where it has one, follows
// the new attribute. std::nullopt for a value that is not a record.
std::optional<QByteArray> withAttributes(const QByteArray &value, quint32 attributes);

} // namespace DosAttribRecord
