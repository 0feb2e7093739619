// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/attributetable.h"

// The rules of the "Attributs" panel's five boxes.
namespace AttributeRules {

enum class Box { Hidden, Archive, ReadOnly, Normal, System };

// The boxes after `box` has become ticked: "Fichier normal" clears the four others, any of
// the four clears "Fichier normal". Clearing a box changes no other.
AttributeBoxes afterTick(AttributeBoxes boxes, Box box);

// The attribute word the boxes give: 1 read-only, 2 hidden, 4 system, 32 archive;
// "Fichier normal" adds nothing.
quint32 wordForBoxes(const AttributeBoxes &boxes);

// True when at least one of the five boxes is ticked.
bool anyTicked(const AttributeBoxes &boxes);

} // namespace AttributeRules
