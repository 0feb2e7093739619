// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tagreader.h"

// Tags read with Exiv2 (pictures: JPEG, TIFF, PNG, WebP, raw formats) and TagLib (music), both
// asked for metadata alone. Exiv2's messages on stderr are silenced and its exceptions caught.
class MediaTagReader : public TagReader
{
public:
    MediaTagReader();
    MediaTags read(const QByteArray &path, const TagRequest &request) const override;
    bool stamp(const QByteArray &path, FileStamp *stamp) const override;
};

// Whether the name's extension is one of a picture (or music file) format the libraries read:
// such a file that cannot be parsed is unreadable, any other file merely has no tags.
bool hasPictureExtension(const QByteArray &path);
bool hasMusicExtension(const QByteArray &path);
