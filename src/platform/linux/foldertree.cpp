#include "platform/linux/foldertree.h"

#include "platform/linux/filehandle.h"
#include "platform/linux/filetransfer.h"
#include "platform/linux/noreplacerename.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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
        return ShellResult::SourceNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return ShellResult::AccessDenied;
    case EEXIST:
    case ENOTEMPTY:
        return ShellResult::TargetExists;
    case ENOSPC:
    case EDQUOT:
        return ShellResult::DiskFull;
    default:
        return ShellResult::SystemErrorBase + err;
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

// The state of one operation: how far it went and how it ended.
class Walk
{
public:
    explicit Walk(ShellProgress &progress) : m_progress(progress) {}

    bool fail(int err, const std::string &path)
    {
        outcome = {resultFor(err), err, QByteArray::fromStdString(path)};
        return false;
    }
    bool refuse(int result, const QByteArray &path)
    {
        outcome = {result, 0, path};
        return false;
    }
    bool step(const std::string &path)
    {
        ++m_done;
        if (m_progress.advance(m_done, QByteArray::fromStdString(path)))
            return true;
        outcome = {ShellResult::Cancelled, 0, QByteArray::fromStdString(path)};
        return false;
    }
    void begin(qint64 total) { m_progress.begin(total); }
    // The last step, once the work is complete: a cancel now comes too late to matter.
    void finish(const std::string &path)
    {
        m_progress.advance(++m_done, QByteArray::fromStdString(path));
    }

    ShellOutcome outcome;

private:
    ShellProgress &m_progress;
    qint64 m_done = 0;
};

class SilentProgress : public ShellProgress
{
public:
    void begin(qint64) override {}
    bool advance(qint64, const QByteArray &) override { return true; }
};

// Entries below a folder, links not followed; an unreadable folder counts as one entry.
qint64 countEntries(int dirFd)
{
    std::vector<std::string> names;
    readNames(dirFd, &names);
    qint64 total = qint64(names.size());
    for (const std::string &name : names) {
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
            continue;
        const FileHandle child(openFolderAt(dirFd, name.c_str()));
        if (child.isOpen())
            total += countEntries(child.get());
    }
    return total;
}

bool removeTree(Walk &walk, int dirFd, const std::string &path, dev_t device)
{
    std::vector<std::string> names;
    if (const int err = readNames(dirFd, &names))
        return walk.fail(err, path);
    for (const std::string &name : names) {
        const std::string child = childPath(path, name);
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return walk.fail(errno, child);
        // A folder of another mounted file system is left to fail at its rmdir.
        if (S_ISDIR(st.st_mode) && st.st_dev == device) {
            const FileHandle sub(openFolderAt(dirFd, name.c_str()));
            if (!sub.isOpen())
                return walk.fail(errno, child);
            if (!removeTree(walk, sub.get(), child, device))
                return false;
        }
        if (::unlinkat(dirFd, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0)
            return walk.fail(errno, child);
        if (!walk.step(child))
            return false;
    }
    return true;
}

void removeQuietly(int parentFd, const std::string &name)
{
    SilentProgress silent;
    Walk walk(silent);
    struct stat st;
    if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    const FileHandle folder(openFolderAt(parentFd, name.c_str()));
    if (folder.isOpen())
        removeTree(walk, folder.get(), name, st.st_dev);
    ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
}

// Devices and sockets, which a copy passes over.
bool passedOver(mode_t mode)
{
    return !S_ISDIR(mode) && !S_ISREG(mode) && !S_ISLNK(mode) && !S_ISFIFO(mode);
}

// Copies the contents of srcFd into dstFd; with `moving`, each entry leaves the source once
// its copy is complete, and what was passed over stays there.
bool copyTree(Walk &walk, int srcFd, const std::string &srcPath, int dstFd, bool moving)
{
    std::vector<std::string> names;
    if (const int err = readNames(srcFd, &names))
        return walk.fail(err, srcPath);
    for (const std::string &name : names) {
        const std::string child = childPath(srcPath, name);
        struct stat st;
        if (::fstatat(srcFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return walk.fail(errno, child);
        if (S_ISDIR(st.st_mode)) {
            if (::mkdirat(dstFd, name.c_str(), 0700) != 0)
                return walk.fail(errno, child);
            const FileHandle from(openFolderAt(srcFd, name.c_str()));
            const FileHandle to(openFolderAt(dstFd, name.c_str()));
            if (!from.isOpen() || !to.isOpen())
                return walk.fail(errno, child);
            if (!copyTree(walk, from.get(), child, to.get(), moving))
                return false;
            FileTransfer::finishFolder(from.get(), to.get(), st);
        } else if (const int err =
                       FileTransfer::copyEntry(srcFd, name.c_str(), st, dstFd, name.c_str())) {
            return walk.fail(err, child);
        }
        if (moving && !passedOver(st.st_mode) &&
            ::unlinkat(srcFd, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0)) {
            const int err = errno;
            if (!S_ISDIR(st.st_mode))
                ::unlinkat(dstFd, name.c_str(), 0); // the source stays: no second copy
            return walk.fail(err, child);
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
        return walk.refuse(ShellResult::DestinationInsideSource, destination);
    *target = childPath(destination.toStdString(), baseName(source));
    struct stat existing;
    if (::lstat(target->c_str(), &existing) != 0)
        return true;
    const bool same = existing.st_dev == st->st_dev && existing.st_ino == st->st_ino;
    return walk.refuse(same ? ShellResult::SameFolder : ShellResult::TargetExists,
                       QByteArray::fromStdString(*target));
}

// Copies (or moves file by file) `source` into the new folder `target`.
bool copyInto(Walk &walk, const QByteArray &source, const struct stat &st,
              const QByteArray &destination, bool moving)
{
    const FileHandle from(::open(source.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const FileHandle parent(::open(destination.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!from.isOpen() || !parent.isOpen())
        return walk.fail(errno, (from.isOpen() ? destination : source).toStdString());
    const std::string name = baseName(source);
    walk.begin(countEntries(from.get()) + 1);
    if (::mkdirat(parent.get(), name.c_str(), 0700) != 0) // the one check that is not racy
        return walk.fail(errno, destination.toStdString());
    const FileHandle to(openFolderAt(parent.get(), name.c_str()));
    bool done = to.isOpen() ? copyTree(walk, from.get(), source.toStdString(), to.get(), moving)
                            : walk.fail(errno, destination.toStdString());
    if (done)
        FileTransfer::finishFolder(from.get(), to.get(), st);
    if (done && moving && ::rmdir(source.constData()) != 0)
        done = walk.fail(errno, source.toStdString());
    if (done)
        walk.finish(source.toStdString());
    if (!done && !moving)
        removeQuietly(parent.get(), name);
    return done;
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
    walk.begin(1);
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

} // namespace

namespace FolderTree {

ShellOutcome copy(const QByteArray &source, const QByteArray &destination, ShellProgress &progress)
{
    Walk walk(progress);
    struct stat st;
    std::string target;
    if (prepare(walk, source, destination, &st, &target))
        copyInto(walk, source, st, destination, false);
    return walk.outcome;
}

ShellOutcome move(const QByteArray &source, const QByteArray &destination, ShellProgress &progress)
{
    Walk walk(progress);
    struct stat st;
    std::string target;
    if (!prepare(walk, source, destination, &st, &target))
        return walk.outcome;
    const int err = NoReplaceRename::rename(source.constData(), target.c_str());
    if (err == 0) {
        walk.begin(1);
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
    else
        copyInto(walk, source, st, destination, true);
    return walk.outcome;
}

ShellOutcome remove(const QByteArray &path, ShellProgress &progress)
{
    Walk walk(progress);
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
    bool done = true;
    if (S_ISDIR(st.st_mode)) {
        const FileHandle folder(openFolderAt(up.get(), name.c_str()));
        done = folder.isOpen() ? (walk.begin(countEntries(folder.get()) + 1),
                                  removeTree(walk, folder.get(), path.toStdString(), st.st_dev))
                               : walk.fail(errno, path.toStdString());
    } else {
        walk.begin(1); // a link to a folder: the link alone goes
    }
    if (done && ::unlinkat(up.get(), name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0)
        done = walk.fail(errno, path.toStdString());
    if (done)
        walk.finish(path.toStdString());
    return walk.outcome;
}

} // namespace FolderTree
