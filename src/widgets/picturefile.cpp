// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/picturefile.h"

#include "core/common/errorcatalogue.h"
#include "platform/filesystem.h"

#include <QBuffer>
#include <QImageReader>

namespace {
// Far beyond any photo; keeps a huge file from filling the memory.
constexpr qint64 MaxPictureBytes = qint64(512) * 1024 * 1024;
} // namespace

AppError readPlacedPicture(const FileSystem &fileSystem, const QByteArray &path,
                           const std::function<QRectF(const QSizeF &)> &place,
                           PlacedPicture *picture)
{
    *picture = {};
    // The picture is reset before this point, so on every error the caller gets a null image and
    // an empty target.
    QByteArray content;
    if (const AppError error = fileSystem.readFile(path, MaxPictureBytes, &content))
        return error;
    QBuffer buffer(&content);
    QImageReader reader(&buffer);
    // The natural size comes from the file's header without decoding the whole picture.
    const QSize natural = reader.size();
    if (!natural.isValid())
        return ErrorCatalogue::error(ErrorCatalogue::InvalidPicture);
    picture->target = place(QSizeF(natural));
    // A placement that leaves nothing to draw is not an error: the call succeeds with a null
    // image.
    if (picture->target.isEmpty())
        return {};
    // At least 1 by 1 pixel. For example, a target 0.4 wide rounds to 0 and is raised to 1.
    reader.setScaledSize(picture->target.size().toSize().expandedTo(QSize(1, 1)));
    picture->image = reader.read();
    if (picture->image.isNull())
        return ErrorCatalogue::error(ErrorCatalogue::InvalidPicture);
    return {};
}
