// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Whether a file goes onto the destination disk, from the free space measured before it.
namespace FreeSpaceRule {

// Bytes per sector × sectors per cluster × free clusters, held at the largest value rather
// than wrapping round.
quint64 freeBytes(quint64 bytesPerSector, quint64 sectorsPerCluster, quint64 freeClusters);

// A file fits when it is not larger than the free space, whether or not it replaces a file of
// the same name: the copy is written beside the old file, which frees its room only once the
// copy is complete.
bool fitsDirectly(qint64 length, quint64 freeBytes);

} // namespace FreeSpaceRule
