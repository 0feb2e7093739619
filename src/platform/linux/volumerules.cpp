// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/volumerules.h"

#include "platform/linux/mountedvolumes.h"

#include <QFile>

#include <fcntl.h>
#include <sys/statfs.h>

namespace {

// The type of the mount with the id `mountId` in /proc/self/mountinfo ("<id> <parent> <dev>
// <root> <point> <options> [<optional fields>] - <type> <source> <super options>").
QByteArray mountType(quint64 mountId)
{
    // A mountId of 0 yields an empty type without the table being read.
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (mountId == 0 || !table.open(QIODevice::ReadOnly))
        return {};
    // The trailing space keeps id 2 from matching a line that starts "23 ".
    const QByteArray id = QByteArray::number(mountId) + ' ';
    for (const QByteArray &line : table.readAll().split('\n')) {
        if (!line.startsWith(id))
            continue;
        // The fields after " - " begin with the type: "... - ext4 /dev/sda1 rw" gives "ext4". A
        // line without the separator gives empty.
        const qsizetype separator = line.indexOf(" - ");
        return separator < 0 ? QByteArray() : line.mid(separator + 3).split(' ').value(0);
    }
    return {};
}

} // namespace

bool refusesWindowsCharacters(const QByteArray &fsType)
{
    for (const char *type : {"vfat", "msdos", "fat", "exfat", "ntfs", "ntfs3", "fuseblk",
                             "fuse.exfat", "fuse.ntfs-3g", "fuse.exfat-fuse"})
        if (fsType == type)
            return true;
    return false;
}

VolumeNaming volumeNamingOf(const QByteArray &folder)
{
    VolumeNaming naming;
    struct statfs info;
    // f_namelen is capped at 255. A failed statfs or a zero length leaves VolumeNaming's default
    // in place.
    if (::statfs(folder.constData(), &info) == 0 && info.f_namelen > 0)
        naming.maxNameBytes = int(std::min<long>(info.f_namelen, 255));
    // An empty type, from an unknown mount or an unreadable table, is not in the list, so Windows
    // characters count as accepted.
    naming.windowsCharacters = refusesWindowsCharacters(
        mountType(MountedVolumes::mountIdAt(AT_FDCWD, folder.constData())));
    return naming;
}
