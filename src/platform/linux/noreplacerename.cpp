#include "platform/linux/noreplacerename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

int renameFlagged(int dirFd, const char *from, const char *to)
{
    if (renameat2(dirFd, from, dirFd, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS)
        return error;
    // No flag on this file system: a link fails on a taken name just the same. Where links
    // are not allowed either (vfat refusing a name), the rename's own answer says more.
    if (linkat(dirFd, from, dirFd, to, 0) != 0) {
        const int linkError = errno;
        return linkError == EPERM || linkError == EOPNOTSUPP ? error : linkError;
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

// The same name is the file's own entry, reached through another path to its folder: taken.
bool sameFile(int dirFd, const char *from, const char *to)
{
    struct stat a, b;
    return fstatat(dirFd, from, &a, AT_SYMLINK_NOFOLLOW) == 0 &&
           fstatat(dirFd, to, &b, AT_SYMLINK_NOFOLLOW) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino && std::strcmp(nameOf(from), nameOf(to)) != 0;
}

std::string folderOf(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? std::string(path, size_t(slash - path + 1)) : std::string();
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
