// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/rename/foldernaming.h"

namespace FolderNamingReader {

// The names of every entry of `folder`, whether its file system finds a name under another
// case, and the longest name it takes; on failure *naming is left as it was.
AppError read(const QByteArray &folder, FolderNaming *naming);

} // namespace FolderNamingReader
