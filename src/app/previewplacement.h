#pragma once

#include <QRectF>
#include <QSizeF>

// Where a picture of natural size `picture` is drawn inside a box of size `box` (both in the
// same unit): at natural size and centred when it fits in both directions, otherwise scaled to
// fit while keeping its proportions, centred. An empty picture or box gives an empty rectangle.
// No rounding happens here.
QRectF placePicture(const QSizeF &picture, const QSizeF &box);
