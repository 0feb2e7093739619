// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tagcache.h"

namespace {

void copyPhoto(const MediaTags &from, MediaTags *to)
{
    to->photo = from.photo;
    to->taken = from.taken;
    to->camera = from.camera;
    to->width = from.width;
    to->height = from.height;
}

void copyMusic(const MediaTags &from, MediaTags *to)
{
    to->music = from.music;
    to->artist = from.artist;
    to->album = from.album;
    to->title = from.title;
    to->track = from.track;
    to->year = from.year;
}

} // namespace

// A hit needs an entry and an equal stamp: modification time, change time and size, but not access
// time. Its read flags must also cover the request. An entry read for photo only misses a photo
// plus music request.
std::optional<MediaTags> TagCache::find(const QByteArray &path, const FileStamp &stamp,
                                        const TagRequest &request) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(path);
    if (found == m_entries.cend() || !(found->stamp == stamp) || !found->read.covers(request))
        return std::nullopt;
    return found->tags;
}

// Stamp and read flags are ignored, so the tags may be stale or missing kinds never asked for.
std::optional<MediaTags> TagCache::latest(const QByteArray &path) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(path);
    if (found == m_entries.cend())
        return std::nullopt;
    return found->tags;
}

std::optional<FileStamp> TagCache::latestStamp(const QByteArray &path) const
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(path);
    if (found == m_entries.cend())
        return std::nullopt;
    return found->stamp;
}

void TagCache::store(const QByteArray &path, const FileStamp &stamp, const TagRequest &request,
                     const MediaTags &tags)
{
    const QMutexLocker lock(&m_mutex);
    // operator[] creates a default entry whose size is -1. A real stamp then differs from it, and
    // the entry is rebuilt.
    Entry &entry = m_entries[path];
    // On a changed file, the old tags and read flags are dropped. Kinds not asked now become
    // unread again.
    if (!(entry.stamp == stamp))
        entry = Entry{stamp, {}, {}};
    // accessedNs is left out of ==, so it is copied even on an equal stamp. This keeps the last
    // access current.
    entry.stamp.accessedNs = stamp.accessedNs;
    if (request.photo)
        copyPhoto(tags, &entry.tags);
    if (request.music)
        copyMusic(tags, &entry.tags);
    // Read flags only accumulate. A photo store followed by a music store covers both.
    entry.read.photo = entry.read.photo || request.photo;
    entry.read.music = entry.read.music || request.music;
}

void TagCache::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

void TagCache::reserve(qsizetype files)
{
    const QMutexLocker lock(&m_mutex);
    // Room is added on top of the entries already held.
    m_entries.reserve(m_entries.size() + files);
}
