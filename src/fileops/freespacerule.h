#pragma once

#include <QtGlobal>

// Whether a file goes onto the destination disk, from the free space measured before it.
namespace FreeSpaceRule {

// Bytes per sector × sectors per cluster × free clusters, held at the largest value rather
// than wrapping round.
quint64 freeBytes(quint64 bytesPerSector, quint64 sectorsPerCluster, quint64 freeClusters);

// A file fits when it is not larger than the free space.
bool fitsDirectly(qint64 length, quint64 freeBytes);

// Over a listed file of the same name: the room needed is the difference of the two lengths
// (negative when the file replaced is the larger), and it must be smaller than the free space.
qint64 neededRoom(qint64 length, qint64 replacedLength);
bool fitsOver(qint64 neededRoom, quint64 freeBytes);

} // namespace FreeSpaceRule
