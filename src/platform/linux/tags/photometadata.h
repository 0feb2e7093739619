// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/mediatags.h"

#include <QByteArray>

// The picture fields of MediaTags, read with Exiv2.
namespace PhotoMetadata {

// Once, before any thread reads: Exiv2's log silenced, its XMP parser set up.
void prepare();

// The regular file at `path`, opened for reading.
struct OpenedFile
{
    int fd = -1;
    qint64 size = 0;
};

// Fills the picture fields and tags->photo. Never throws.
void read(const QByteArray &path, const OpenedFile &file, MediaTags *tags);

} // namespace PhotoMetadata
