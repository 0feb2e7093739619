// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "platform/fileoperations.h"

#include <QByteArray>

#include <sys/stat.h>

#include <functional>

// Copy, move and delete of single files, free space, and the building blocks that the folder
// operations share with them.
namespace FileTransfer {

AppError freeSpace(const QByteArray &path, DiskSpace *space);
QByteArray mountPointOf(const QByteArray &path);
AppError copyFile(const QByteArray &from, const QByteArray &to);
AppError moveFile(const QByteArray &from, const QByteArray &to);
AppError deleteFile(const QByteArray &path);
bool isSymbolicLink(const QByteArray &path);

// Told the size of each piece of a file's content once it is written; false stops the copy.
using ChunkObserver = std::function<bool(qint64 bytes)>;

// Copies the entry `name` of the folder srcDir (status `st`, a link not followed) into a new
// entry `dstName` of dstDir, which must not exist: a file's content with its permissions, last
// write time and stored attribute word, a link as a link, a fifo as a fifo; devices and
// sockets are passed over. 0 or an errno (ECANCELED when the observer stopped it); a failure
// leaves no new entry behind.
int copyEntry(int srcDir, const char *name, const struct stat &st, int dstDir, const char *dstName,
              const ChunkObserver &observer = {});
// Gives a copied folder (open as dstFd) the permissions, times and stored word of its source.
void finishFolder(int srcFd, int dstFd, const struct stat &st);

} // namespace FileTransfer
