#pragma once

#include "platform/filesystem.h"

#include <QList>

// Mounted file systems a user would call drives: pseudo file systems (proc, sysfs, cgroup ...)
// and sandbox mounts (binds of single files, mounts under /proc, /sys, /dev, /run except
// /run/media) are left out. The root "/" is always first.
namespace MountedVolumes {

QList<Volume> list();

// The decision for one mount, kept pure so it can be tested with a table.
bool isUserVolume(const QByteArray &mountPoint, const QByteArray &fsType, bool isDirectory);

// A path as /proc/self/mountinfo writes it, blanks and backslashes in octal ("\040" for a
// space), given back as the path's bytes.
QByteArray unescapeMountPath(const QByteArray &field);

// A name of /dev/disk/by-label, where udev writes unsafe bytes as "\x20", given back as the
// label's bytes.
QByteArray unescapeLabel(const QByteArray &name);

} // namespace MountedVolumes
