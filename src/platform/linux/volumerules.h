// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/volumenaming.h"

#include <QByteArray>

// What names the file system holding a folder accepts: vfat, exFAT and NTFS (also through FUSE
// as "fuseblk") refuse \ : * ? " < > | and control characters; every file system has a longest
// name, in bytes (255 when it says nothing shorter).
VolumeNaming volumeNamingOf(const QByteArray &folder);

// The rule on a mount table's type name, kept apart so that it can be tested with a table.
bool refusesWindowsCharacters(const QByteArray &fsType);
