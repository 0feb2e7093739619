// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/noreplacerename.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Neither the flag nor hard links (NFS, older FUSE file systems, exFAT through FUSE, phones),
// or a folder, which takes no hard link: the target is checked absent, then renamed plainly.
// A folder renamed so can never replace a file or a folder that holds anything. A file could
// replace one made under the target's name between the check and the rename: a window of a
// few system calls that only another program writing that very name at that moment can hit.
int renameChecked(int dirFd, const char *from, const char *to)
{
    struct stat st;
    if (fstatat(dirFd, to, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return renameat(dirFd, from, dirFd, to) == 0 ? 0 : errno;
}

int renameFlagged(int dirFd, const char *from, const char *to)
{
    if (renameat2(dirFd, from, dirFd, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS)
        return error;
    // No flag on this file system: a link fails on a taken name just the same.
    if (linkat(dirFd, from, dirFd, to, 0) != 0) {
        const int linkError = errno;
        return linkError == EPERM || linkError == EOPNOTSUPP ? renameChecked(dirFd, from, to)
                                                             : linkError;
    }
    if (unlinkat(dirFd, from, 0) != 0) {
        const int unlinkError = errno;
        unlinkat(dirFd, to, 0);
        return unlinkError;
    }
    return 0;
}

const char *nameOf(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

std::string folderOf(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? std::string(path, size_t(slash - path + 1)) : std::string();
}

// Whether the folder holds an entry spelt exactly as `path`'s name; in doubt, it does.
bool hasExactEntry(int dirFd, const char *path)
{
    const std::string folder = folderOf(path);
    const int fd =
        openat(dirFd, folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = fd < 0 ? nullptr : fdopendir(fd);
    if (!dir) {
        if (fd >= 0)
            close(fd);
        return true;
    }
    bool found = false;
    while (const dirent *entry = readdir(dir))
        if (std::strcmp(entry->d_name, nameOf(path)) == 0)
            found = true;
    closedir(dir);
    return found;
}

// The taken name is the file's own entry: the same inode under another name of its folder, or
// a spelling no entry holds, found by a case-insensitive lookup (FUSE file systems give each
// spelling an inode number of its own). Each step of the detour is itself a no-replace rename,
// so a wrong guess here only costs the detour.
bool sameFile(int dirFd, const char *from, const char *to)
{
    struct stat a, b;
    if (std::strcmp(nameOf(from), nameOf(to)) == 0 ||
        fstatat(dirFd, from, &a, AT_SYMLINK_NOFOLLOW) != 0 ||
        fstatat(dirFd, to, &b, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    return (a.st_dev == b.st_dev && a.st_ino == b.st_ino) || !hasExactEntry(dirFd, to);
}

// The taken name is the file itself seen through a case-insensitive lookup.
int renameThroughTemporary(int dirFd, const char *from, const char *to)
{
    const std::string folder = folderOf(to);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = folder + ".kalmero-" + std::to_string(getpid()) + "-" +
                                      std::to_string(attempt) + ".tmp";
        const int error = renameFlagged(dirFd, from, temporary.c_str());
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        const int back = renameFlagged(dirFd, temporary.c_str(), to);
        if (back != 0)
            renameFlagged(dirFd, temporary.c_str(), from);
        return back;
    }
    return EEXIST;
}

} // namespace

namespace NoReplaceRename {

int rename(const char *from, const char *to)
{
    return renameAt(AT_FDCWD, from, to);
}

int renameAt(int dirFd, const char *from, const char *to)
{
    const int error = renameFlagged(dirFd, from, to);
    if (error == EEXIST && sameFile(dirFd, from, to))
        return renameThroughTemporary(dirFd, from, to);
    return error;
}

} // namespace NoReplaceRename
