// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "platform/filesystem.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The file times on Linux.
namespace FileTimes {

// Sets the last access and last write times of `name` inside the folder open as dirFd
// (AT_FDCWD: `name` is a path), a link's own times and not those of what it leads to, in whole
// seconds since 1970 UTC, in one call, then reads them back. A read-only file (no write bit) is
// refused, as a file that cannot be opened for writing, whoever runs the program: root included.
// A time the disk stored as another date is refused (EOVERFLOW) and the former times put back.
AppError writeTimes(int dirFd, const char *name, qint64 lastAccess, qint64 lastWrite);

// The same for each of `names` inside `folder`; a refused file keeps its times and the others
// go on, until a file whose disk cannot keep the times: the run stops there and tells the range
// that disk keeps. Large batches are shared between two threads once a first file is written.
TimesWritten writeTimesInFolder(const QByteArray &folder, const QList<QByteArray> &names,
                                qint64 lastAccess, qint64 lastWrite);

} // namespace FileTimes
