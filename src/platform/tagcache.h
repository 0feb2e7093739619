// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tagreader.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>

#include <optional>

// The tags read so far, per file path, each with the stamp the file had when it was read, so
// that a file is read once as long as it does not change. Safe to use from several threads.
class TagCache
{
public:
    // The tags kept for `path` if the file still has `stamp` and they cover `request`.
    std::optional<MediaTags> find(const QByteArray &path, const FileStamp &stamp,
                                  const TagRequest &request) const;
    // The tags last kept for `path`, whatever the file became since.
    std::optional<MediaTags> latest(const QByteArray &path) const;
    // The stamp the file had when its tags were last kept (its times for [modif] and [acces]).
    std::optional<FileStamp> latestStamp(const QByteArray &path) const;
    // Keeps what `request` read; the kinds it did not ask for stay as kept before when the file
    // has not changed.
    void store(const QByteArray &path, const FileStamp &stamp, const TagRequest &request,
               const MediaTags &tags);
    void clear();
    // Room for `files` more files, made at once.
    void reserve(qsizetype files);

private:
    struct Entry
    {
        FileStamp stamp;
        TagRequest read;
        MediaTags tags;
    };
    mutable QMutex m_mutex;
    QHash<QByteArray, Entry> m_entries;
};
