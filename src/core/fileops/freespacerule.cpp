// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fileops/freespacerule.h"

#include <limits>

namespace FreeSpaceRule {

// Multiplies the disk geometry into free bytes, holding at the largest quint64 when either product
// overflows, and tests a file length against that figure; a zero or negative length always fits.
quint64 freeBytes(quint64 bytesPerSector, quint64 sectorsPerCluster, quint64 freeClusters)
{
    constexpr quint64 Largest = std::numeric_limits<quint64>::max();
    quint64 product = 0;
    if (__builtin_mul_overflow(bytesPerSector, sectorsPerCluster, &product) ||
        __builtin_mul_overflow(product, freeClusters, &product))
        return Largest;
    return product;
}

bool fitsDirectly(qint64 length, quint64 freeBytes)
{
    return length <= 0 || quint64(length) <= freeBytes;
}

} // namespace FreeSpaceRule
