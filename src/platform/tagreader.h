// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/mediatags.h"

#include <QByteArray>

// Which metadata to read of a file.
struct TagRequest
{
    bool photo = false; // EXIF, XMP: date taken, camera, size in pixels
    bool music = false; // ID3, Vorbis comments, MP4, FLAC: artist, album, title, track, year
    bool covers(const TagRequest &other) const
    {
        return (photo || !other.photo) && (music || !other.music);
    }
};

// What tells that a file changed since its tags were read (times in nanoseconds since 1970),
// and its last-access time for [acces], which reading it may move and so tells nothing.
struct FileStamp
{
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    qint64 size = -1;
    qint64 accessedNs = 0;
    bool operator==(const FileStamp &other) const
    {
        return modifiedNs == other.modifiedNs && changedNs == other.changedNs && size == other.size;
    }
};

// Reads the metadata of a file, never its pixels or its sound. Safe to call from several
// threads at once. A file that cannot be read or parsed comes back as TagsRead::Unreadable
// (a picture or music file by its name) or TagsRead::NoTags; it never throws.
class TagReader
{
public:
    virtual ~TagReader();
    virtual MediaTags read(const QByteArray &path, const TagRequest &request) const = 0;
    // False when the file cannot be looked at.
    virtual bool stamp(const QByteArray &path, FileStamp *stamp) const = 0;
};
