// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/filesystem.h"

// Reads what a properties window shows, with statx (birth time where the file system keeps
// one).
namespace ItemPropertiesReader {
AppError read(const QByteArray &path, ItemProperties *properties);
}
