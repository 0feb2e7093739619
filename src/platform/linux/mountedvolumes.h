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

} // namespace MountedVolumes
