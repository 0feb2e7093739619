#pragma once

#include "core/common/apperror.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The file times on Linux.
namespace FileTimes {

// Sets the last access and last write times of `name` inside the folder open as dirFd
// (AT_FDCWD: `name` is a path), a link's own times and not those of what it leads to, in whole
// seconds since 1970 UTC, in one call. A read-only file (no write bit) is refused, as a file that
// cannot be opened for writing, whoever runs the program: root included.
AppError writeTimes(int dirFd, const char *name, qint64 lastAccess, qint64 lastWrite);

// The same for each of `names` inside `folder`; a refused file keeps its times and the others
// go on. Large batches are shared between two threads. Returns how many files were refused.
int writeTimesInFolder(const QByteArray &folder, const QList<QByteArray> &names, qint64 lastAccess,
                       qint64 lastWrite);

} // namespace FileTimes
