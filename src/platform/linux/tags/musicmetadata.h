// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/mediatags.h"

#include <QByteArray>

// The music fields of MediaTags, read with TagLib (ID3v1 and v2, Vorbis comments, MP4, FLAC
// ...), without the audio properties.
namespace MusicMetadata {

// Fills the music fields and tags->music. Never throws.
void read(const QByteArray &path, MediaTags *tags);

} // namespace MusicMetadata
