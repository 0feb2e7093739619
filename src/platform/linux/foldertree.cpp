// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/foldertree.h"

#include "platform/linux/filehandle.h"
#include "platform/linux/filetransfer.h"
#include "platform/linux/mountedvolumes.h"
#include "platform/linux/noreplacerename.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int resultFor(int err)
{
    switch (err) {
    case ENOENT:
        return OperationResult::SourceNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return OperationResult::AccessDenied;
    case EEXIST:
    case ENOTEMPTY:
        return OperationResult::TargetExists;
    case ENOSPC:
    case EDQUOT:
        return OperationResult::DiskFull;
    default:
        return OperationResult::SystemErrorBase + err;
    }
}

int openFolderAt(int dirFd, const char *name)
{
    return ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names of a folder, read whole before any of them is acted on. 0 or an errno.
int readNames(int dirFd, std::vector<std::string> *names)
{
    const int fd = ::dup(dirFd);
    DIR *dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        return err;
    }
    ::rewinddir(dir);
    int err = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            err = errno;
            break;
        }
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        names->emplace_back(name);
    }
    ::closedir(dir);
    return err;
}

std::string childPath(const std::string &folder, const std::string &name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name;
}

std::string parentPath(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash ? slash : 1);
}

// One entry's status and the mount it lies on, a link not followed.
struct Entry
{
    struct stat st;
    quint64 mount = 0;
};

struct timespec timeOf(const struct statx_timestamp &t)
{
    return {t.tv_sec, long(t.tv_nsec)};
}

// One statx gives both, where the kernel keeps mount identities; 0 or an errno.
int statEntry(int dirFd, const char *name, Entry *entry)
{
    struct statx sx;
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
    if (::statx(dirFd, name, flags, STATX_BASIC_STATS | STATX_MNT_ID, &sx) != 0) {
        if (errno != ENOSYS)
            return errno;
        if (::fstatat(dirFd, name, &entry->st, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
        entry->mount = MountedVolumes::mountIdAt(dirFd, name);
        return 0;
    }
    entry->st = {};
    entry->st.st_mode = sx.stx_mode;
    entry->st.st_size = off_t(sx.stx_size);
    entry->st.st_ino = sx.stx_ino;
    entry->st.st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    entry->st.st_nlink = sx.stx_nlink;
    entry->st.st_uid = sx.stx_uid;
    entry->st.st_gid = sx.stx_gid;
    entry->st.st_atim = timeOf(sx.stx_atime);
    entry->st.st_mtim = timeOf(sx.stx_mtime);
    entry->st.st_ctim = timeOf(sx.stx_ctime);
    entry->mount =
        (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : MountedVolumes::mountIdAt(dirFd, name);
    return 0;
}

// Devices and sockets, which a copy passes over.
bool passedOver(mode_t mode)
{
    return !S_ISDIR(mode) && !S_ISREG(mode) && !S_ISLNK(mode) && !S_ISFIFO(mode);
}

// The state of one operation: how far it went, what it left and how it ended.
class Walk
{
public:
    Walk(OperationProgress &progress, quint64 mount) : m_progress(progress), m_mount(mount) {}

    bool fail(int err, const std::string &path)
    {
        outcome = {resultFor(err), err, QByteArray::fromStdString(path)};
        return false;
    }
    bool refuse(int result, const std::string &path)
    {
        outcome = {result, 0, QByteArray::fromStdString(path)};
        return false;
    }
    bool cancel(const std::string &path) { return refuse(OperationResult::Cancelled, path); }
    // Entries of another mount (a volume or a bind mounted inside) are never acted on.
    bool onOtherVolume(const Entry &entry) const
    {
        return m_mount && entry.mount && entry.mount != m_mount;
    }
    bool measuring(qint64 found) { return m_progress.measuring(found); }
    void begin(qint64 total, qint64 bytes) { m_progress.begin(total, bytes); }
    bool step(const std::string &path)
    {
        ++m_done;
        return m_progress.advance(m_done, QByteArray::fromStdString(path)) || m_committed ||
               cancel(path);
    }
    bool copied(qint64 bytes)
    {
        m_bytes += bytes;
        return m_progress.advanceBytes(m_bytes) || m_committed;
    }
    // From here on the work must run to its end: a cancel is no longer heard.
    void commit() { m_committed = true; }
    // The last step, once the work is complete: a cancel now comes too late to matter.
    void finish(const std::string &path)
    {
        m_progress.advance(++m_done, QByteArray::fromStdString(path));
    }
    // An entry left where it is; the folders holding it stay too.
    void leave(const std::string &path, int result)
    {
        if (kept++ == 0)
            left = path, leftResult = result;
    }
    void setMount(quint64 mount) { m_mount = mount; }

    OperationOutcome outcome;
    qint64 kept = 0;
    std::string left;
    int leftResult = OperationResult::Success;

private:
    OperationProgress &m_progress;
    quint64 m_mount;
    qint64 m_done = 0;
    qint64 m_bytes = 0;
    bool m_committed = false;
};

class SilentProgress : public OperationProgress
{
public:
    bool measuring(qint64) override { return true; }
    void begin(qint64, qint64) override {}
    bool advance(qint64, const QByteArray &) override { return true; }
    bool advanceBytes(qint64) override { return true; }
};

// The size of the work below a folder, on its own mount; an unreadable folder counts as one
// entry. The first entry of another mount is noted, not entered.
struct Tally
{
    qint64 entries = 0;
    qint64 bytes = 0;
    std::string otherVolume;
};

bool measureTree(Walk &walk, int dirFd, const std::string &path, Tally *tally)
{
    std::vector<std::string> names;
    readNames(dirFd, &names);
    for (const std::string &name : names) {
        if (++tally->entries % 256 == 0 && !walk.measuring(tally->entries))
            return walk.cancel(path);
        Entry entry;
        if (statEntry(dirFd, name.c_str(), &entry) != 0)
            continue;
        if (walk.onOtherVolume(entry)) {
            if (tally->otherVolume.empty())
                tally->otherVolume = childPath(path, name);
            continue;
        }
        if (S_ISREG(entry.st.st_mode))
            tally->bytes += entry.st.st_size;
        const FileHandle child(S_ISDIR(entry.st.st_mode) ? openFolderAt(dirFd, name.c_str()) : -1);
        if (child.isOpen() && !measureTree(walk, child.get(), childPath(path, name), tally))
            return false;
    }
    return true;
}

// What a removal is for: the user's delete, the source of a completed move (whose passed-over
// entries were not copied and stay), or taking back what a failed copy made.
enum class Removal { Delete, MovedSource, Undo };

// Removes one entry of dirFd; false stops the walk. An entry kept (another mount, a device not
// copied) is noted in the walk and keeps its folders.
bool removeEntry(Walk &walk, int dirFd, const std::string &name, const std::string &path,
                 Removal removal);

bool removeTree(Walk &walk, int dirFd, const std::string &path, Removal removal)
{
    std::vector<std::string> names;
    if (const int err = readNames(dirFd, &names))
        return walk.fail(err, path);
    for (const std::string &name : names)
        if (!removeEntry(walk, dirFd, name, childPath(path, name), removal))
            return false;
    return true;
}

bool removeEntry(Walk &walk, int dirFd, const std::string &name, const std::string &path,
                 Removal removal)
{
    Entry entry;
    if (const int err = statEntry(dirFd, name.c_str(), &entry))
        return walk.fail(err, path);
    const bool folder = S_ISDIR(entry.st.st_mode);
    if (walk.onOtherVolume(entry)) {
        walk.leave(path, OperationResult::OtherVolumeInside);
        return true;
    }
    if (removal == Removal::MovedSource && passedOver(entry.st.st_mode)) {
        walk.leave(parentPath(path), OperationResult::SystemErrorBase + ENOTEMPTY);
        return true;
    }
    const qint64 keptBefore = walk.kept;
    if (folder) {
        // Folders this operation made may have been made read-only after their copy. Should
        // this fail, removing what the folder holds fails too and is reported.
        if (removal == Removal::Undo &&
            ::fchmodat(dirFd, name.c_str(), (entry.st.st_mode & 07777) | 0700, 0) != 0) {
        }
        const FileHandle sub(openFolderAt(dirFd, name.c_str()));
        if (!sub.isOpen())
            return walk.fail(errno, path);
        if (!removeTree(walk, sub.get(), path, removal))
            return false;
    }
    if (walk.kept != keptBefore)
        return true; // holds what is kept
    if (::unlinkat(dirFd, name.c_str(), folder ? AT_REMOVEDIR : 0) != 0)
        return walk.fail(errno, path);
    return walk.step(path);
}

// Takes back the folder `name` of parentFd and everything in it, all of it made by this
// operation; whatever the user asked, nothing of it stays behind.
void removeMade(int parentFd, const std::string &name)
{
    SilentProgress silent;
    Walk walk(silent, MountedVolumes::mountIdAt(parentFd, name.c_str()));
    removeEntry(walk, parentFd, name, name, Removal::Undo);
}

// Copies the contents of srcFd into dstFd, all of it or nothing: an entry of another mount
// stops the copy.
bool copyTree(Walk &walk, int srcFd, const std::string &srcPath, int dstFd)
{
    std::vector<std::string> names;
    if (const int err = readNames(srcFd, &names))
        return walk.fail(err, srcPath);
    const FileTransfer::ChunkObserver observer = [&walk](qint64 n) { return walk.copied(n); };
    for (const std::string &name : names) {
        const std::string child = childPath(srcPath, name);
        Entry entry;
        if (const int err = statEntry(srcFd, name.c_str(), &entry))
            return walk.fail(err, child);
        const struct stat &st = entry.st;
        if (walk.onOtherVolume(entry))
            return walk.refuse(OperationResult::OtherVolumeInside, child);
        if (S_ISDIR(st.st_mode)) {
            if (::mkdirat(dstFd, name.c_str(), 0700) != 0)
                return walk.fail(errno, child);
            const FileHandle from(openFolderAt(srcFd, name.c_str()));
            const FileHandle to(openFolderAt(dstFd, name.c_str()));
            if (!from.isOpen() || !to.isOpen())
                return walk.fail(errno, child);
            if (!copyTree(walk, from.get(), child, to.get()))
                return false;
            FileTransfer::finishFolder(from.get(), to.get(), st);
        } else if (const int err = FileTransfer::copyEntry(srcFd, name.c_str(), st, dstFd,
                                                           name.c_str(), observer)) {
            return err == ECANCELED ? walk.cancel(child) : walk.fail(err, child);
        }
        if (!walk.step(child))
            return false;
    }
    return true;
}

// True when `destination` is the folder `source` or lies anywhere below it.
bool insideSource(const struct stat &source, const QByteArray &destination)
{
    char *real = ::realpath(destination.constData(), nullptr);
    if (!real)
        return false;
    std::string path = real;
    std::free(real);
    for (;;) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && st.st_dev == source.st_dev &&
            st.st_ino == source.st_ino)
            return true;
        if (path == "/")
            return false;
        const size_t slash = path.rfind('/');
        path = slash == 0 ? std::string("/") : path.substr(0, slash);
    }
}

std::string baseName(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1).toStdString();
}

std::string parentOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? std::string(slash == 0 ? "/" : ".") : path.left(slash).toStdString();
}

// The checks a copy and a move share; on success `target` names the entry to make.
bool prepare(Walk &walk, const QByteArray &source, const QByteArray &destination, struct stat *st,
             std::string *target)
{
    if (::stat(source.constData(), st) != 0)
        return walk.fail(errno, source.toStdString());
    if (!S_ISDIR(st->st_mode))
        return walk.fail(ENOTDIR, source.toStdString());
    if (insideSource(*st, destination))
        return walk.refuse(OperationResult::DestinationInsideSource, destination.toStdString());
    *target = childPath(destination.toStdString(), baseName(source));
    struct stat existing;
    if (::lstat(target->c_str(), &existing) != 0)
        return true;
    const bool same = existing.st_dev == st->st_dev && existing.st_ino == st->st_ino;
    return walk.refuse(same ? OperationResult::SameFolder : OperationResult::TargetExists, *target);
}

// Measures the tree of folderFd, on its own mount, while the progress shows; false when
// cancelled. *other names the first entry of another mount, if any.
bool measureAndBegin(Walk &walk, int folderFd, const std::string &path, int passes,
                     std::string *other)
{
    walk.setMount(MountedVolumes::mountIdAt(folderFd, ""));
    Tally tally;
    if (!walk.measuring(0)) // the progress window shows from here
        return walk.cancel(path);
    if (!measureTree(walk, folderFd, path, &tally))
        return false;
    *other = tally.otherVolume;
    walk.begin((tally.entries + 1) * passes, tally.bytes);
    return true;
}

// The failure that a removal which kept some entries ends with.
bool reportKept(Walk &walk)
{
    if (walk.leftResult == OperationResult::OtherVolumeInside)
        return walk.refuse(walk.leftResult, walk.left);
    return walk.fail(ENOTEMPTY, walk.left);
}

// Once the copy is complete, the source goes, to the end: a stop halfway would leave both
// copies of what is not yet removed, never none.
bool removeMovedSource(Walk &walk, const QByteArray &source, int sourceFd)
{
    walk.commit();
    const std::string path = source.toStdString();
    if (!removeTree(walk, sourceFd, path, Removal::MovedSource))
        return false;
    if (walk.kept)
        return reportKept(walk);
    const FileHandle up(::open(parentOf(source).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!up.isOpen() || ::unlinkat(up.get(), baseName(source).c_str(), AT_REMOVEDIR) != 0)
        return walk.fail(errno, path);
    return true;
}

// Copies `source` whole into the new folder destination/<name>; a move then removes the
// source. A copy that fails or is cancelled is taken back, and the source is left as it was.
bool copyInto(Walk &walk, const QByteArray &source, const struct stat &st,
              const QByteArray &destination, bool moving)
{
    const FileHandle from(::open(source.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const FileHandle parent(::open(destination.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!from.isOpen() || !parent.isOpen())
        return walk.fail(errno, (from.isOpen() ? destination : source).toStdString());
    const std::string name = baseName(source);
    std::string other;
    if (!measureAndBegin(walk, from.get(), source.toStdString(), moving ? 2 : 1, &other))
        return false;
    if (!other.empty())
        return walk.refuse(OperationResult::OtherVolumeInside, other);
    if (::mkdirat(parent.get(), name.c_str(), 0700) != 0) // the one check that is not racy
        return walk.fail(errno, destination.toStdString());
    const FileHandle to(openFolderAt(parent.get(), name.c_str()));
    const bool copied = to.isOpen() ? copyTree(walk, from.get(), source.toStdString(), to.get())
                                    : walk.fail(errno, destination.toStdString());
    if (!copied) {
        removeMade(parent.get(), name);
        return false;
    }
    FileTransfer::finishFolder(from.get(), to.get(), st);
    if (moving && !removeMovedSource(walk, source, from.get()))
        return false;
    walk.finish(source.toStdString());
    return true;
}

// A link to a folder leaves as a link, as a rename would carry it; its folder is not emptied.
bool moveLinkAcross(Walk &walk, const QByteArray &source, const struct stat &link,
                    const QByteArray &destination)
{
    const FileHandle from(::open(parentOf(source).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const FileHandle to(::open(destination.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!from.isOpen() || !to.isOpen())
        return walk.fail(errno, (from.isOpen() ? destination : source).toStdString());
    const std::string name = baseName(source);
    walk.begin(1, 0);
    if (const int err =
            FileTransfer::copyEntry(from.get(), name.c_str(), link, to.get(), name.c_str()))
        return walk.fail(err, source.toStdString());
    if (::unlinkat(from.get(), name.c_str(), 0) != 0) {
        const int err = errno;
        ::unlinkat(to.get(), name.c_str(), 0);
        return walk.fail(err, source.toStdString());
    }
    walk.finish(source.toStdString());
    return true;
}

// Deletes the folder `name` of `up`; what lies on another mount stays, with the folders that
// hold it.
bool removeFolder(Walk &walk, int up, const std::string &name, const std::string &path)
{
    const FileHandle folder(openFolderAt(up, name.c_str()));
    if (!folder.isOpen())
        return walk.fail(errno, path);
    // The folder itself mounted here: emptying it would empty that volume.
    if (MountedVolumes::mountIdAt(folder.get(), "") != MountedVolumes::mountIdAt(up, ""))
        return walk.refuse(OperationResult::OtherVolumeInside, path);
    std::string other;
    if (!measureAndBegin(walk, folder.get(), path, 1, &other) ||
        !removeTree(walk, folder.get(), path, Removal::Delete))
        return false;
    return walk.kept == 0 || reportKept(walk);
}

} // namespace

namespace FolderTree {

OperationOutcome copy(const QByteArray &source, const QByteArray &destination,
                      OperationProgress &progress)
{
    Walk walk(progress, 0);
    struct stat st;
    std::string target;
    if (prepare(walk, source, destination, &st, &target))
        copyInto(walk, source, st, destination, false);
    return walk.outcome;
}

OperationOutcome move(const QByteArray &source, const QByteArray &destination,
                      OperationProgress &progress)
{
    Walk walk(progress, 0);
    struct stat st;
    std::string target;
    if (!prepare(walk, source, destination, &st, &target))
        return walk.outcome;
    const int err = NoReplaceRename::rename(source.constData(), target.c_str());
    if (err == 0) {
        walk.begin(1, 0);
        walk.finish(source.toStdString());
        return walk.outcome;
    }
    if (err != EXDEV) {
        walk.fail(err, source.toStdString());
        return walk.outcome;
    }
    struct stat link;
    if (::lstat(source.constData(), &link) == 0 && S_ISLNK(link.st_mode))
        moveLinkAcross(walk, source, link, destination);
    else if (MountedVolumes::isMountPoint(source))
        walk.refuse(OperationResult::OtherVolumeInside, source.toStdString());
    else
        copyInto(walk, source, st, destination, true);
    return walk.outcome;
}

OperationOutcome remove(const QByteArray &path, OperationProgress &progress)
{
    Walk walk(progress, 0);
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) {
        walk.fail(errno, path.toStdString());
        return walk.outcome;
    }
    const std::string parent = parentOf(path);
    const std::string name = baseName(path);
    const FileHandle up(::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!up.isOpen()) {
        walk.fail(errno, parent);
        return walk.outcome;
    }
    const bool folder = S_ISDIR(st.st_mode);
    bool done = folder ? removeFolder(walk, up.get(), name, path.toStdString())
                       : (walk.begin(1, 0), true); // a link to a folder: the link alone goes
    if (done && ::unlinkat(up.get(), name.c_str(), folder ? AT_REMOVEDIR : 0) != 0)
        done = walk.fail(errno, path.toStdString());
    if (done)
        walk.finish(path.toStdString());
    return walk.outcome;
}

} // namespace FolderTree
