// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/mediatags.h"

#include <QByteArray>

// The picture fields of MediaTags, read with Exiv2.
namespace PhotoMetadata {

// Once, before any thread reads: Exiv2's log silenced, its XMP parser set up.
void prepare();

// Fills the picture fields and tags->photo. Never throws.
void read(const QByteArray &path, MediaTags *tags);

} // namespace PhotoMetadata
