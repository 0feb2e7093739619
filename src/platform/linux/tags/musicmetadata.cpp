// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/tags/musicmetadata.h"

#include "platform/linux/tags/mediatagreader.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <exception>

namespace {

QString text(const TagLib::String &value)
{
    return QString::fromUtf8(value.toCString(true));
}

// TagLib's numbers are unsigned; one past what any tag means is taken as none.
int number(unsigned int value, unsigned int limit)
{
    return value <= limit ? int(value) : 0;
}

} // namespace

namespace MusicMetadata {

void read(const QByteArray &path, MediaTags *tags)
{
    tags->music = hasMusicExtension(path) ? TagsRead::Unreadable : TagsRead::NoTags;
    try {
        const TagLib::FileRef file(path.constData(), false);
        // TagLib takes an empty file for a music file without tags; it holds no music at all.
        const TagLib::Tag *tag = file.isNull() || file.file()->length() == 0 ? nullptr : file.tag();
        if (!tag)
            return;
        tags->artist = text(tag->artist());
        tags->album = text(tag->album());
        tags->title = text(tag->title());
        tags->track = number(tag->track(), 99999);
        tags->year = number(tag->year(), 9999);
        tags->music = TagsRead::Read;
    } catch (const std::exception &) {
        tags->artist.clear();
        tags->album.clear();
        tags->title.clear();
        tags->track = tags->year = 0;
        tags->music = TagsRead::Unreadable;
    }
}

} // namespace MusicMetadata
