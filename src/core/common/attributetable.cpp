// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/attributetable.h"

AttributeBoxes boxesForAttributes(quint32 attributes)
{
    // With the unknown bits gone, the sixteen remaining words each tick exactly their own
    // bits' boxes, and "Fichier normal" stands alone for none.
    const quint32 known = attributes & Attribute::Known;
    AttributeBoxes boxes;
    boxes.normal = known == 0;
    boxes.readOnly = known & Attribute::ReadOnly;
    boxes.hidden = known & Attribute::Hidden;
    boxes.system = known & Attribute::System;
    boxes.archive = known & Attribute::Archive;
    return boxes;
}
