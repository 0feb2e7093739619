#pragma once

#include "app/apperror.h"

#include <QtGlobal>

// The file times on Linux.
namespace FileTimes {

// Sets the last access and last write times of `path` (following a final link), in whole
// seconds since 1970 UTC, in one call. A read-only file (no write bit) is refused, as a file
// that cannot be opened for writing, whoever runs the program: root included.
AppError writeTimes(const char *path, qint64 lastAccess, qint64 lastWrite);

} // namespace FileTimes
