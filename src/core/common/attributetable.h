// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Attribute bits of the attribute word.
namespace Attribute {
constexpr quint32 ReadOnly = 1;
constexpr quint32 Hidden = 2;
constexpr quint32 System = 4;
constexpr quint32 Archive = 32;
constexpr quint32 Known = ReadOnly | Hidden | System | Archive;
} // namespace Attribute

// Which attribute boxes a single selected file ticks.
struct AttributeBoxes
{
    bool hidden = false;   // hiddenBox "Fichier caché"
    bool archive = false;  // archiveBox "Fichier archive"
    bool readOnly = false; // readOnlyBox "Lecture seule"
    bool normal = false;   // normalBox "Fichier normal"
    bool system = false;   // systemBox "Fichier système"
    bool operator==(const AttributeBoxes &) const = default;
};

// The boxes for an attribute word. Bits other than 1, 2, 4 and 32 are masked off first, so a
// word of 0 or one with only unknown bits ticks "Fichier normal" alone.
AttributeBoxes boxesForAttributes(quint32 attributes);
