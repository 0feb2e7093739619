// SPDX-License-Identifier: GPL-3.0-or-later
#include "safety/safetysnapshot.h"

#include <QCryptographicHash>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Files larger than this many bytes, by their stat size, are kept as a digest plus their first
// line instead of their whole content.
constexpr qint64 SmallFile = 4096;

QByteArray readContent(const QByteArray &path, qint64 size)
{
    // O_NOFOLLOW stops a link swapped in at this path from being read through, and O_NONBLOCK
    // keeps a pipe from blocking the open. A failed open gives a fixed marker text instead of
    // content.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    QByteArray content;
    char buffer[65536];
    ssize_t got;
    // Reads in 64 KiB chunks until end of file or an error; what was read before an error is kept.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, qsizetype(got));
    ::close(fd);
    if (size > SmallFile)
        return "sha1:" + QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex() +
               " head:" + content.left(content.indexOf('\n'));
    return content;
}

QMap<QByteArray, QByteArray> readXattrs(const QByteArray &path)
{
    QMap<QByteArray, QByteArray> values;
    char names[4096];
    // Uses the l-variants, so a link's own attributes are read, not its target's. When the list
    // fails or does not fit in 4096 bytes, length is negative and the map stays empty. A value
    // that cannot be read into 4096 bytes is recorded as a marker.
    const ssize_t length = ::llistxattr(path.constData(), names, sizeof names);
    for (ssize_t at = 0; at < length;) {
        const QByteArray name(names + at);
        at += name.size() + 1;
        char value[4096];
        const ssize_t got = ::lgetxattr(path.constData(), name.constData(), value, sizeof value);
        values.insert(name, got < 0 ? QByteArray("<unreadable>") : QByteArray(value, got));
    }
    return values;
}

QByteArray fingerprintOf(const QByteArray &content)
{
    // For a digest, the fingerprint is the text after " head:" (6 characters), which is the file's
    // first line. For small content, only a first line starting with "KFP", the prefix SafetyTree
    // writes, counts. Any other file gets an empty fingerprint.
    if (content.startsWith("sha1:"))
        return content.mid(content.indexOf(" head:") + 6);
    return content.startsWith("KFP") ? content.left(content.indexOf('\n')) : QByteArray();
}

SnapshotEntry::Kind kindOf(mode_t mode)
{
    using Kind = SnapshotEntry::Kind;
    return S_ISREG(mode)    ? Kind::File
           : S_ISDIR(mode)  ? Kind::Folder
           : S_ISLNK(mode)  ? Kind::Link
           : S_ISFIFO(mode) ? Kind::Pipe
                            : Kind::Other;
}

SnapshotEntry describe(const QByteArray &path, const struct stat &st)
{
    SnapshotEntry entry;
    entry.kind = kindOf(st.st_mode);
    // Keeps the permission, setuid, setgid and sticky bits; the file type goes to kind instead.
    entry.mode = st.st_mode & 07777;
    entry.uid = st.st_uid;
    entry.gid = st.st_gid;
    entry.size = st.st_size;
    // For example, 1500000000 seconds and 5 nanoseconds give 1500000000000000005.
    entry.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    entry.device = st.st_dev;
    entry.inode = st.st_ino;
    entry.xattrs = readXattrs(path);
    if (entry.kind == SnapshotEntry::Kind::File) {
        entry.content = readContent(path, st.st_size);
        entry.fingerprint = fingerprintOf(entry.content);
    } else if (entry.kind == SnapshotEntry::Kind::Link) {
        char target[4096];
        const ssize_t got = ::readlink(path.constData(), target, sizeof target);
        entry.linkTarget = QByteArray(target, got < 0 ? 0 : qsizetype(got));
        entry.fingerprint = "L:" + entry.linkTarget;
    }
    return entry;
}

void walk(const QByteArray &path, Snapshot *snapshot)
{
    struct stat st;
    // Uses lstat, so links are recorded as links and never followed. A path gone since its folder
    // was listed is skipped.
    if (::lstat(path.constData(), &st) != 0)
        return;
    snapshot->insert(path, describe(path, st));
    if (!S_ISDIR(st.st_mode))
        return;
    // Names are gathered and the folder is closed before recursing, so only one directory handle
    // is open at a time. An unopenable folder keeps its own entry but lists no children.
    DIR *dir = ::opendir(path.constData());
    QList<QByteArray> names;
    while (const dirent *entry = dir ? ::readdir(dir) : nullptr) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    if (dir)
        ::closedir(dir);
    for (const QByteArray &name : names)
        walk(path + '/' + name, snapshot);
}

} // namespace

Snapshot takeSnapshot(const QList<QByteArray> &roots)
{
    Snapshot snapshot;
    for (const QByteArray &root : roots)
        walk(root, &snapshot);
    return snapshot;
}

QByteArray entryDifference(const SnapshotEntry &before, const SnapshotEntry &after)
{
    // Returns only the first difference, in a fixed order, such as "mode 644 -> 444". Folders stop
    // after the link-target check, so their size and time never count.
    if (before.kind != after.kind)
        return "kind";
    if (before.mode != after.mode)
        return "mode " + QByteArray::number(before.mode, 8) + " -> " +
               QByteArray::number(after.mode, 8);
    if (before.uid != after.uid || before.gid != after.gid)
        return "owner";
    if (before.xattrs != after.xattrs)
        return "extended attributes";
    if (before.linkTarget != after.linkTarget)
        return "link target";
    if (before.kind == SnapshotEntry::Kind::Folder)
        return {};
    if (before.content != after.content || before.size != after.size)
        return "content";
    if (before.mtimeNs != after.mtimeNs)
        return "modification time";
    return {};
}
