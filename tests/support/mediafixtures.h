// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Tagged pictures and music files made on the spot: a small JPEG drawn by Qt and given its tags
// by Exiv2, and bare MP3, FLAC and Ogg Vorbis files given theirs by TagLib.
namespace MediaFixtures {

using Fields = QList<QPair<QByteArray, QByteArray>>; // key, value as bytes

// An 8 × 6 JPEG without metadata; with a side, a square of noise that side long, which
// compresses badly (a picture of some hundred kilobytes).
QByteArray plainJpeg(int noisySide = 0);
// Writes `bytes` to a new file; false on failure.
bool writeFile(const QByteArray &path, const QByteArray &bytes);
// Sets EXIF ("Exif.…") and XMP ("Xmp.…") values of a picture file; false on failure.
bool tagPicture(const QByteArray &path, const Fields &fields);

// Bare audio files of the three formats, with no tags.
QByteArray plainMp3();
QByteArray plainFlac();
QByteArray plainOgg();

struct MusicFields
{
    QString artist, album, title;
    unsigned int track = 0, year = 0;
};
// Sets the tags of a music file through TagLib; false on failure.
bool tagMusic(const QByteArray &path, const MusicFields &fields);

} // namespace MediaFixtures
