// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/filetransfer.h"

#include "core/common/errorcatalogue.h"
#include "platform/filesystem.h"
#include "platform/linux/filehandle.h"
#include "platform/linux/noreplacerename.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr const char *StoredWordName = "user.DOSATTRIB";

// A bounded piece at a time, so that a cancel and the progress are heard within a large file.
constexpr size_t ChunkBytes = size_t(4) << 20;

ssize_t readWrite(int in, int out, size_t limit)
{
    char buffer[65536];
    const ssize_t n = ::read(in, buffer, qMin(sizeof buffer, limit));
    for (ssize_t written = 0; n > 0 && written < n;) {
        const ssize_t w = ::write(out, buffer + written, size_t(n - written));
        if (w < 0 && errno != EINTR)
            return -1;
        written += w > 0 ? w : 0;
    }
    return n;
}

// One chunk's worth: the bytes copied (0 at the end of the file) or -1 with errno set.
// copy_file_range lets the kernel (or the file system, by reflink) do the work; read and
// write take over where it is not offered between these two files.
ssize_t copyChunk(int in, int out, bool *inKernel)
{
    size_t copied = 0;
    while (copied < ChunkBytes) {
        ssize_t n = 0;
        if (*inKernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, ChunkBytes - copied, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                          errno == EOPNOTSUPP || errno == EBADF)) {
                *inKernel = false;
                continue;
            }
        } else {
            n = readWrite(in, out, ChunkBytes - copied);
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        copied += size_t(n);
    }
    return ssize_t(copied);
}

// 0 or an errno; ECANCELED when the observer asked to stop.
int copyContents(int in, int out, const FileTransfer::ChunkObserver &observer)
{
    bool inKernel = true;
    for (;;) {
        const ssize_t n = copyChunk(in, out, &inKernel);
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        if (observer && !observer(qint64(n)))
            return ECANCELED;
    }
}

void copyStoredWord(int in, int out)
{
    char word[64];
    const ssize_t length = ::fgetxattr(in, StoredWordName, word, sizeof word);
    if (length > 0)
        ::fsetxattr(out, StoredWordName, word, size_t(length), 0);
    // Samba's records can run longer than a text word: they go across whole.
    const ssize_t size =
        length < 0 && errno == ERANGE ? ::fgetxattr(in, StoredWordName, nullptr, 0) : 0;
    std::string record(size_t(size > 0 ? size : 0), '\0');
    if (size > 0 && ::fgetxattr(in, StoredWordName, record.data(), record.size()) == size)
        ::fsetxattr(out, StoredWordName, record.data(), record.size(), 0);
}

// Permissions and times are carried over where the file system keeps them.
void finishCopy(int in, int out, const struct stat &st)
{
    copyStoredWord(in, out);
    ::fchmod(out, st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
}

int copyIntoNew(int in, const struct stat &st, int dirFd, const char *name,
                const FileTransfer::ChunkObserver &observer = {})
{
    const int out = ::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        return errno;
    int err = ::lseek(in, 0, SEEK_SET) < 0 ? errno : 0;
    if (!err && st.st_size > 0)
        err = copyContents(in, out, observer);
    if (!err)
        finishCopy(in, out, st);
    // A delayed write error (full disk on a network share) shows up at the close.
    if (::close(out) != 0 && !err)
        err = errno;
    if (err)
        ::unlinkat(dirFd, name, 0);
    return err;
}

int copyLink(int srcDir, const char *name, int dstDir, const char *dstName)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(srcDir, name, target.data(), target.size());
        if (n < 0)
            return errno;
        if (size_t(n) < target.size()) {
            target.resize(size_t(n));
            break;
        }
        target.resize(target.size() * 2);
    }
    return ::symlinkat(target.c_str(), dstDir, dstName) == 0 ? 0 : errno;
}

std::string temporaryName(int attempt)
{
    return ".kalmero-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

// Makes an entry under a free temporary name with make(name): 0 and the name, or an errno.
template <typename Make> int makeTemporary(Make make, std::string *temporary)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        *temporary = temporaryName(attempt);
        const int err = make(temporary->c_str());
        if (err != EEXIST)
            return err;
    }
    return EEXIST;
}

struct SplitPath
{
    std::string folder; // with its trailing "/"
    std::string name;
};

SplitPath splitPath(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {"./", path.toStdString()};
    return {path.left(slash + 1).toStdString(), path.mid(slash + 1).toStdString()};
}

AppError permissionDenied()
{
    return ErrorCatalogue::error(ErrorCatalogue::PermissionDenied);
}

// The copy goes beside the target and takes its name only when complete, so a failure leaves
// the old target whole.
AppError replaceTarget(int in, const struct stat &st, int dirFd, const std::string &name)
{
    std::string temporary;
    int err = makeTemporary([&](const char *temp) { return copyIntoNew(in, st, dirFd, temp); },
                            &temporary);
    if (!err && ::renameat(dirFd, temporary.c_str(), dirFd, name.c_str()) != 0) {
        err = errno;
        ::unlinkat(dirFd, temporary.c_str(), 0);
    }
    return FileSystem::errorFromErrno(err);
}

} // namespace

namespace FileTransfer {

AppError freeSpace(const QByteArray &path, DiskSpace *space)
{
    struct statvfs figures;
    if (::statvfs(path.constData(), &figures) != 0)
        return FileSystem::errorFromErrno(errno);
    space->bytesPerBlock = figures.f_frsize;
    space->freeBlocks = figures.f_bavail;
    space->totalBlocks = figures.f_blocks;
    // A file system that keeps no figures at all (ramfs, some FUSE mounts) is not full: a real
    // lack of room still shows as the write's own error.
    if (figures.f_blocks == 0)
        space->freeBlocks = std::numeric_limits<quint64>::max();
    return {};
}

QByteArray mountPointOf(const QByteArray &path)
{
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return path;
    std::string point = real;
    std::free(real);
    struct stat st;
    if (::stat(point.c_str(), &st) != 0)
        return path;
    while (point != "/") {
        const size_t slash = point.rfind('/');
        const std::string parent = slash == 0 ? std::string("/") : point.substr(0, slash);
        struct stat up;
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev)
            break;
        point = parent;
    }
    return QByteArray::fromStdString(point);
}

int copyEntry(int srcDir, const char *name, const struct stat &st, int dstDir, const char *dstName,
              const ChunkObserver &observer)
{
    if (S_ISLNK(st.st_mode))
        return copyLink(srcDir, name, dstDir, dstName);
    if (S_ISFIFO(st.st_mode))
        return ::mkfifoat(dstDir, dstName, st.st_mode & 07777) == 0 ? 0 : errno;
    if (!S_ISREG(st.st_mode))
        return 0;
    const FileHandle in(::openat(srcDir, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.get() < 0)
        return errno;
    return copyIntoNew(in.get(), st, dstDir, dstName, observer);
}

void finishFolder(int srcFd, int dstFd, const struct stat &st)
{
    finishCopy(srcFd, dstFd, st);
}

AppError copyFile(const QByteArray &from, const QByteArray &to)
{
    // A link to a file is copied as its content: the selection shows files. A named pipe
    // would wait for a writer at the open, and never end: it is refused, not read.
    const FileHandle in(::open(from.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0)
        return FileSystem::errorFromErrno(errno);
    if (S_ISDIR(st.st_mode))
        return FileSystem::errorFromErrno(EISDIR);
    if (!S_ISREG(st.st_mode))
        return FileSystem::errorFromErrno(EINVAL);
    const SplitPath target = splitPath(to);
    const FileHandle dir(::open(target.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return FileSystem::errorFromErrno(errno);
    struct stat existing;
    const bool taken = ::fstatat(dir.get(), target.name.c_str(), &existing, 0) == 0;
    if (taken && existing.st_dev == st.st_dev && existing.st_ino == st.st_ino)
        return permissionDenied(); // a file cannot be replaced by itself
    if (taken && S_ISDIR(existing.st_mode))
        return FileSystem::errorFromErrno(EISDIR);
    // Read-only is honoured here, for root too.
    if (taken && (existing.st_mode & 0222) == 0)
        return permissionDenied();
    if (taken)
        return replaceTarget(in.get(), st, dir.get(), target.name);
    const int err = copyIntoNew(in.get(), st, dir.get(), target.name.c_str());
    if (err == EEXIST) // a dangling link, or a file made meanwhile
        return replaceTarget(in.get(), st, dir.get(), target.name);
    return FileSystem::errorFromErrno(err);
}

AppError moveFile(const QByteArray &from, const QByteArray &to)
{
    const int err = NoReplaceRename::rename(from.constData(), to.constData());
    if (err != EXDEV)
        return FileSystem::errorFromErrno(err);
    // Another file system: a complete copy first, the source removed last.
    struct stat st, existing;
    if (::lstat(from.constData(), &st) != 0)
        return FileSystem::errorFromErrno(errno);
    if (::lstat(to.constData(), &existing) == 0)
        return FileSystem::errorFromErrno(EEXIST);
    const SplitPath source = splitPath(from);
    const SplitPath target = splitPath(to);
    const FileHandle srcDir(::open(source.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const FileHandle dstDir(::open(target.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (srcDir.get() < 0 || dstDir.get() < 0)
        return FileSystem::errorFromErrno(errno);
    std::string temporary;
    const auto copy = [&](const char *temp) {
        return FileTransfer::copyEntry(srcDir.get(), source.name.c_str(), st, dstDir.get(), temp);
    };
    if (const int copyErr = makeTemporary(copy, &temporary))
        return FileSystem::errorFromErrno(copyErr);
    const std::string temporaryPath = target.folder + temporary;
    if (const int renameErr = NoReplaceRename::rename(temporaryPath.c_str(), to.constData())) {
        ::unlinkat(dstDir.get(), temporary.c_str(), 0);
        return FileSystem::errorFromErrno(renameErr);
    }
    if (::unlink(from.constData()) != 0) {
        const int unlinkErr = errno;
        ::unlink(to.constData()); // the source stays: no second copy either
        return FileSystem::errorFromErrno(unlinkErr);
    }
    return {};
}

AppError deleteFile(const QByteArray &path)
{
    return FileSystem::errorFromErrno(::unlink(path.constData()) == 0 ? 0 : errno);
}

bool isSymbolicLink(const QByteArray &path)
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace FileTransfer
