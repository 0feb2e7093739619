// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// How the tags of one kind (photo or music) of a file came out.
enum class TagsRead {
    NotAsked,   // not read (yet): a name that needs them waits
    Read,       // read; any field may still be empty
    NoTags,     // not a picture (or not a music file) the libraries know: every field empty
    Unreadable, // a picture or music file whose metadata could not be read
};

// What a file's metadata gives the name templates. Texts are as the tags hold them, decoded
// to Unicode (bytes that are not UTF-8 become U+FFFD); the templates make them safe for a name.
struct MediaTags
{
    TagsRead photo = TagsRead::NotAsked;
    TagsRead music = TagsRead::NotAsked;

    // Date taken, as the camera wrote it: the wall-clock time, kept in a UTC QDateTime so that
    // no time zone rule moves it. Invalid when the picture holds none.
    QDateTime taken;
    QString camera;
    int width = 0, height = 0; // pixels; 0 when unknown

    QString artist, album, title;
    int track = 0, year = 0; // 0 when unknown

    bool operator==(const MediaTags &) const = default;
};
