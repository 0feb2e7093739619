// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

// Design units: 1440 twips to the inch, so 15 twips = 1 pixel at 96 dpi.
namespace Twips {

int toPixels(int twips, qreal dpi);
QRect toPixels(int left, int top, int width, int height, qreal dpi);
QSize toPixels(int width, int height, qreal dpi);

} // namespace Twips
