// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/undo/entrystate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <sys/types.h>

// The attribute word of a file on Linux.
namespace DosAttributes {

// The attribute word in a value of user.DOSATTRIB: its text form ("0x22", case-insensitive
// hex) or Samba's binary record; any other form reads as 0.
quint32 parseStoredWord(const QByteArray &value);

// The stored word of the file `name` inside the folder open as dirFd (0 when it has none or
// the file system keeps no user attributes). Follows a final symbolic link, as the
// permissions do, so that a link is described and changed as the file it leads to.
quint32 readStoredWord(int dirFd, const char *name);
// The same for a path; cheaper in a loop, as the other form goes through /proc.
quint32 readStoredWord(const char *path);

// False when the file system of `path` keeps no user attributes at all, so that none of its
// files need be asked.
bool keepsStoredWords(const char *path);

// The whole attribute word: read-only when no write bit is set, hidden when the name starts
// with ".", the folder's ".hidden" lists it (`listedHidden`) or the stored word has 2, system
// and archive from the stored word.
quint32 attributeWord(mode_t mode, QByteArrayView name, quint32 storedWord, bool listedHidden);

// The process's umask, read without changing it (077 where the kernel does not tell it).
quint32 processUmask();

// Writes the attribute word of `path`: hidden, system and archive into user.DOSATTRIB (the
// attribute removed when none is set), hidden also as a line of the folder's ".hidden" (see
// HiddenListFile), read-only as the write bits (all cleared, or given back as the umask allows
// to the classes that may read the file, see WritePermission::modeFor). A Samba record in
// user.DOSATTRIB keeps every other field: only its attribute (read-only included) changes. A link,
// a named pipe, a socket or a device is refused, as is a value of a form not known here; a refusal
// or a file system without user attributes leaves the file as it was; a read-only file can be
// changed by its owner.
AppError writeAttributes(const char *path, quint32 attributes);
// The same for each of `names` inside `folder`, in turn, each call relative to the folder;
// stops at the first file that fails, with its error. *written: how many were written before.
// The folder's ".hidden" is then rewritten once for the files written; when it cannot be, the
// files keep their attributes and its error comes back. *made, when given, gets the permission
// bits and stored value each file written is left with (not its ".hidden" line).
AppError writeAttributesInFolder(const QByteArray &folder, const QList<QByteArray> &names,
                                 quint32 attributes, qsizetype *written,
                                 QList<EntryAttributes> *made = nullptr);
} // namespace DosAttributes
