// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/mountedvolumes.h"

#include <QFile>
#include <QHash>
#include <QMap>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <climits>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

// File systems that hold no user files, or only images of them (snaps, container layers).
const char *const PseudoTypes[] = {
    "autofs",        "binfmt_misc", "bpf",        "cgroup",     "cgroup2",         "configfs",
    "cpuset",        "debugfs",     "devpts",     "devtmpfs",   "efivarfs",        "fusectl",
    "hugetlbfs",     "mqueue",      "nfsd",       "nsfs",       "overlay",         "proc",
    "pstore",        "ramfs",       "rpc_pipefs", "securityfs", "selinuxfs",       "squashfs",
    "sysfs",         "tmpfs",       "tracefs",    "fuse.lxcfs", "fuse.gvfsd-fuse", "fuse.portal",
    "fuse.snapfuse",
};

// System and sandbox places; removable media mounted under /run/media are drives all the same.
const char *const HiddenPlaces[] = {
    "/proc", "/sys", "/dev", "/run", "/snap", "/mnt/sandboxing", "/var/lib/docker",
};
const char MediaPlace[] = "/run/media";

bool isUnder(const QByteArray &path, const char *place)
{
    return path.startsWith(place) &&
           (path.size() == qsizetype(qstrlen(place)) || path.at(qstrlen(place)) == '/');
}

bool isPseudoType(const QByteArray &fsType)
{
    for (const char *type : PseudoTypes) {
        if (fsType == type)
            return true;
    }
    return false;
}

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

int hexValue(char c)
{
    return QByteArray("0123456789abcdef").indexOf(char(c | 0x20));
}

QByteArray resolvedPath(const QByteArray &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.constData(), resolved) ? QByteArray(resolved) : QByteArray();
}

// Labels keyed on the device node they name.
QHash<QByteArray, QString> labelsByDevice()
{
    QHash<QByteArray, QString> labels;
    const QByteArray folder = "/dev/disk/by-label/";
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return labels;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray device = resolvedPath(folder + entry->d_name);
        if (!device.isEmpty())
            labels.insert(device, QString::fromUtf8(MountedVolumes::unescapeLabel(entry->d_name)));
    }
    ::closedir(dir);
    return labels;
}

struct MountLine
{
    QByteArray mountPoint;
    QByteArray fsType;
    QByteArray source;
};

// A line of /proc/self/mountinfo: "id parent dev root mountpoint options [tags...] - type
// source superoptions".
bool parseMountLine(const QByteArray &line, MountLine *mount)
{
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype separator = fields.indexOf("-");
    if (fields.size() < 5 || separator < 6 || separator + 2 >= fields.size())
        return false;
    mount->mountPoint = MountedVolumes::unescapeMountPath(fields[4]);
    mount->fsType = MountedVolumes::unescapeMountPath(fields[separator + 1]);
    mount->source = MountedVolumes::unescapeMountPath(fields[separator + 2]);
    return true;
}

bool isDirectory(const QByteArray &path)
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The questions that may hang on a network mount that does not answer.
VolumeAnswer askMount(const MountToAsk &mount, const QHash<QByteArray, QString> &labels)
{
    VolumeAnswer answer;
    answer.isDirectory = isDirectory(mount.mountPoint);
    if (!answer.isDirectory)
        return answer;
    if (mount.source.startsWith('/'))
        answer.label = labels.value(resolvedPath(mount.source));
    struct statvfs fs;
    answer.ready = ::statvfs(mount.mountPoint.constData(), &fs) == 0;
    return answer;
}

// Older kernels: the mount of an open descriptor, as /proc/self/fdinfo gives it (the identity
// /proc/self/mountinfo uses).
quint64 mountIdFromProc(int dirFd, const char *name)
{
    const int fd = *name ? ::openat(dirFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC) : ::dup(dirFd);
    if (fd < 0)
        return 0;
    QFile info(QStringLiteral("/proc/self/fdinfo/") + QString::number(fd));
    quint64 id = 0;
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : info.readAll().split('\n'))
            if (line.startsWith("mnt_id:"))
                id = line.mid(7).trimmed().toULongLong();
    }
    ::close(fd);
    return id;
}

} // namespace

namespace MountedVolumes {

quint64 mountIdAt(int dirFd, const char *name)
{
    struct statx sx;
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_EMPTY_PATH, STATX_MNT_ID,
                &sx) == 0 &&
        (sx.stx_mask & STATX_MNT_ID))
        return sx.stx_mnt_id;
    return mountIdFromProc(dirFd, name);
}

bool isMountPoint(const QByteArray &path)
{
    const quint64 own = mountIdAt(AT_FDCWD, path.constData());
    const QByteArray up = path.endsWith('/') ? path + ".." : path + "/..";
    struct stat st;
    if (own == 0 || ::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return path == "/" || own != mountIdAt(AT_FDCWD, up.constData());
}

bool isUserVolume(const QByteArray &mountPoint, const QByteArray &fsType, bool isDirectory)
{
    if (mountPoint == "/")
        return true;
    if (!isDirectory || isPseudoType(fsType))
        return false;
    if (isUnder(mountPoint, MediaPlace))
        return true;
    for (const char *place : HiddenPlaces) {
        if (isUnder(mountPoint, place))
            return false;
    }
    return true;
}

QByteArray unescapeMountPath(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && isOctal(text[i + 1]) &&
            isOctal(text[i + 2]) && isOctal(text[i + 3])) {
            result +=
                char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

QByteArray unescapeLabel(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
            hexValue(text[i + 2]) >= 0 && hexValue(text[i + 3]) >= 0) {
            result += char(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3]));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

QList<Volume> list(const QByteArray &mountTable, const VolumeQuestions &questions,
                   const VolumeQuestion &question)
{
    // Keyed and so sorted on the mount point; of two mounts on one point the later, which
    // hides the other, wins. The text test comes first so that pseudo mounts are never asked.
    QMap<QByteArray, MountToAsk> mounts;
    for (const QByteArray &line : mountTable.split('\n')) {
        MountLine mount;
        if (parseMountLine(line, &mount) && isUserVolume(mount.mountPoint, mount.fsType, true))
            mounts.insert(mount.mountPoint, {mount.mountPoint, mount.source});
    }
    // Without a mount table, or with a root that is not a mount point of its own, the root
    // is still a drive.
    if (!mounts.contains("/"))
        mounts.insert("/", {"/", QByteArray()});
    const QList<MountToAsk> asked = mounts.values();
    const QList<std::optional<VolumeAnswer>> answers = questions.ask(asked, question);
    QList<Volume> volumes;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const std::optional<VolumeAnswer> &answer = answers.at(i);
        // A mount that does not answer is a drive not ready, shown without its label.
        if (!answer) {
            volumes.append({asked.at(i).mountPoint, QString(), false});
        } else if (asked.at(i).mountPoint == "/" || answer->isDirectory) {
            volumes.append({asked.at(i).mountPoint, answer->label, answer->ready});
        }
    }
    // "/" sorts before every other mount point.
    return volumes;
}

QList<Volume> list()
{
    // Long enough for a healthy network mount, short enough not to be felt.
    static const VolumeQuestions questions(std::chrono::milliseconds(500));
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    const QByteArray text = table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
    const QHash<QByteArray, QString> labels = labelsByDevice();
    return list(text, questions,
                [labels](const MountToAsk &mount) { return askMount(mount, labels); });
}

} // namespace MountedVolumes
