// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/tags/mediatagreader.h"

#include "platform/linux/filestamps.h"

#include "platform/linux/tags/musicmetadata.h"
#include "platform/linux/tags/photometadata.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lowercased text after the last dot of the last path component. "a/B.JPG" gives "jpg". "a/.jpg"
// gives empty, since dot == slash + 1. "a.b/c" gives empty, since the dot lies before the slash.
QByteArray lowerExtension(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const qsizetype dot = path.lastIndexOf('.');
    return dot > slash + 1 ? path.mid(dot + 1).toLower() : QByteArray();
}

// An exact comparison, so the extension must already be lowercase.
bool listed(const QByteArray &extension, std::initializer_list<const char *> known)
{
    for (const char *one : known)
        if (extension == one)
            return true;
    return false;
}

} // namespace

bool hasPictureExtension(const QByteArray &path)
{
    return listed(lowerExtension(path), {"jpg", "jpeg", "jpe", "tif", "tiff", "png", "webp", "cr2",
                                         "crw", "nef",  "arw", "dng", "orf",  "rw2", "raf",  "pef",
                                         "srw", "sr2",  "mrw", "3fr", "jp2",  "psd", "exv"});
}

bool hasMusicExtension(const QByteArray &path)
{
    return listed(lowerExtension(path),
                  {"mp3", "ogg", "oga", "opus", "flac", "m4a", "mp4", "aac", "wma", "wav", "aif",
                   "aiff", "ape", "mpc", "wv", "spx", "tta", "dsf"});
}

// Exiv2 is set up when the reader is made, so that prepare has run before any thread calls read.
MediaTagReader::MediaTagReader()
{
    PhotoMetadata::prepare();
}

MediaTags MediaTagReader::read(const QByteArray &path, const TagRequest &request) const
{
    MediaTags tags;
    // A pipe or a device named like a picture would block or never end: opened without
    // waiting, and let go unless it is a regular file.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        // A file that cannot be opened, or is not a regular file, is Unreadable for each kind
        // asked; a kind not asked stays NotAsked.
        tags.photo = request.photo ? TagsRead::Unreadable : TagsRead::NotAsked;
        tags.music = request.music ? TagsRead::Unreadable : TagsRead::NotAsked;
        return tags;
    }
    // The photo reader works from the descriptor already opened and its size. The music reader
    // opens the path itself, after this descriptor is closed.
    if (request.photo)
        PhotoMetadata::read(path, {fd, st.st_size}, &tags);
    ::close(fd);
    if (request.music)
        MusicMetadata::read(path, &tags);
    return tags;
}

// Hands the stamp over to readFileStamp unchanged.
bool MediaTagReader::stamp(const QByteArray &path, FileStamp *stamp) const
{
    return readFileStamp(path, stamp);
}
