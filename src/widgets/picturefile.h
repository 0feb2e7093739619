// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <functional>

class FileSystem;

// A picture file decoded at the size it will be drawn, so a large photo stays cheap to show.
struct PlacedPicture
{
    QImage image;  // null when the placement leaves nothing to draw
    QRectF target; // where it goes, from the placement rule
};

// Reads and decodes `path`; `place` turns the picture's natural size into its target.
// A file that is not a picture gives "Image non valide".
AppError readPlacedPicture(const FileSystem &fileSystem, const QByteArray &path,
                           const std::function<QRectF(const QSizeF &)> &place,
                           PlacedPicture *picture);
