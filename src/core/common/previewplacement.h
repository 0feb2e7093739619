// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSizeF>

// Where a picture of natural size `picture` is drawn inside a box of size `box` (both in the
// same unit): at natural size and centred when it fits in both directions, otherwise scaled to
// fit while keeping its proportions, centred. An empty picture or box gives an empty rectangle.
// No rounding happens here.
QRectF placePicture(const QSizeF &picture, const QSizeF &box);

// Where the full-screen view draws a picture of natural size `picture` on a screen of size
// `screen`. The view follows the preview's rule: at natural size and centred when it fits in
// both directions; otherwise scaled to the screen's width, or to its height when that would
// overflow, centred across; a square that does not fit is scaled to fit, centred. Unlike the
// preview, a tall picture scaled to the height is also kept within the width, so that nothing
// of it is cut off on a screen higher than wide.
QRectF placeFullScreen(const QSizeF &picture, const QSizeF &screen);
