// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeattr/attributerules.h"

namespace AttributeRules {

// "Fichier normal" restarts from a default-constructed AttributeBoxes with only normal ticked.
// Each of the other four ticks itself and clears normal, leaving the remaining boxes as they were.
AttributeBoxes afterTick(AttributeBoxes boxes, Box box)
{
    switch (box) {
    case Box::Normal:
        boxes = AttributeBoxes();
        boxes.normal = true;
        break;
    case Box::Hidden:
        boxes.hidden = true;
        boxes.normal = false;
        break;
    case Box::Archive:
        boxes.archive = true;
        boxes.normal = false;
        break;
    case Box::ReadOnly:
        boxes.readOnly = true;
        boxes.normal = false;
        break;
    case Box::System:
        boxes.system = true;
        boxes.normal = false;
        break;
    }
    return boxes;
}

// Each ticked box ORs in its own bit, so "Fichier normal" alone and no box at all both give 0.
quint32 wordForBoxes(const AttributeBoxes &boxes)
{
    quint32 word = 0;
    if (boxes.readOnly)
        word |= Attribute::ReadOnly;
    if (boxes.hidden)
        word |= Attribute::Hidden;
    if (boxes.system)
        word |= Attribute::System;
    if (boxes.archive)
        word |= Attribute::Archive;
    return word;
}

// normal counts as ticked, so "Fichier normal" alone is a choice even though its word is 0.
bool anyTicked(const AttributeBoxes &boxes)
{
    return boxes.hidden || boxes.archive || boxes.readOnly || boxes.normal || boxes.system;
}

} // namespace AttributeRules
