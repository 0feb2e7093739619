// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/filesystem.h"
#include "platform/linux/volumequestions.h"

#include <QList>

// Mounted file systems a user would call drives: pseudo file systems (proc, sysfs, cgroup ...)
// and sandbox mounts (binds of single files, mounts under /proc, /sys, /dev, /run except
// /run/media) are left out. The root "/" is always first.
namespace MountedVolumes {

QList<Volume> list();
// The same from the text of a mount table (/proc/self/mountinfo), each mount asked `question`
// through `questions`: a mount that does not answer in time is a drive not ready, without a
// label; one that is not a folder (a bind of a single file) is left out.
QList<Volume> list(const QByteArray &mountTable, const VolumeQuestions &questions,
                   const VolumeQuestion &question);

// The identity of the mount that the entry `name` of the folder dirFd lies on, a final link
// not followed (an empty name: dirFd itself); a mount point gives the identity of what is mounted
// on it. Two folders of one file system bound at two places differ, which their device numbers do
// not show. 0 when the entry cannot be read.
quint64 mountIdAt(int dirFd, const char *name);
// True when `path` (a final link not followed) is where a file system or a bind is mounted.
bool isMountPoint(const QByteArray &path);

// The decision for one mount, kept pure so it can be tested with a table.
bool isUserVolume(const QByteArray &mountPoint, const QByteArray &fsType, bool isDirectory);

// A path as /proc/self/mountinfo writes it, blanks and backslashes in octal ("\040" for a
// space), given back as the path's bytes.
QByteArray unescapeMountPath(const QByteArray &field);

// A name of /dev/disk/by-label, where udev writes unsafe bytes as "\x20", given back as the
// label's bytes.
QByteArray unescapeLabel(const QByteArray &name);

} // namespace MountedVolumes
