// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/twips.h"

namespace Twips {

// Converts design units of 1440 to the inch into pixels at a given dpi, rounding each value on its
// own. A rectangle or size is converted field by field, so 15 twips at 96 dpi gives 1.
int toPixels(int twips, qreal dpi)
{
    return qRound(twips * dpi / 1440.0);
}

QRect toPixels(int left, int top, int width, int height, qreal dpi)
{
    return QRect(toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi),
                 toPixels(height, dpi));
}

QSize toPixels(int width, int height, qreal dpi)
{
    return QSize(toPixels(width, dpi), toPixels(height, dpi));
}

} // namespace Twips
