// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

#include <sys/types.h>

// One entry of a tree as the checker compares it: never followed, never opened when it is not
// a regular file (a named pipe would wait for a writer).
struct SnapshotEntry
{
    enum class Kind { File, Folder, Link, Pipe, Other };
    Kind kind = Kind::Other;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray content;     // a digest for large files
    QByteArray fingerprint; // first line of a generated file, "L:" + target of a link
    QByteArray linkTarget;
    QMap<QByteArray, QByteArray> xattrs;

    QByteArray dosRecord() const { return xattrs.value("user.DOSATTRIB"); }
};

// Every entry under the given roots, keyed by full path.
using Snapshot = QMap<QByteArray, SnapshotEntry>;

Snapshot takeSnapshot(const QList<QByteArray> &roots);
// What differs between two entries found at the same place outside the touched folders; empty
// when nothing does. Folder times follow their entries and are left out.
QByteArray entryDifference(const SnapshotEntry &before, const SnapshotEntry &after);
