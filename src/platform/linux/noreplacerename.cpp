#include "platform/linux/noreplacerename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

int renameFlagged(const char *from, const char *to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    if (error != EINVAL && error != ENOSYS)
        return error;
    // No flag on this file system: a link fails on a taken name just the same. Where links
    // are not allowed either (vfat refusing a name), the rename's own answer says more.
    if (link(from, to) != 0) {
        const int linkError = errno;
        return linkError == EPERM || linkError == EOPNOTSUPP ? error : linkError;
    }
    if (unlink(from) != 0) {
        const int unlinkError = errno;
        unlink(to);
        return unlinkError;
    }
    return 0;
}

bool sameFile(const char *from, const char *to)
{
    struct stat a, b;
    return lstat(from, &a) == 0 && lstat(to, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino && std::strcmp(from, to) != 0;
}

std::string folderOf(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? std::string(path, size_t(slash - path + 1)) : std::string();
}

// The taken name is the file itself seen through a case-insensitive lookup.
int renameThroughTemporary(const char *from, const char *to)
{
    const std::string folder = folderOf(to);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = folder + ".kalmero-" + std::to_string(getpid()) + "-" +
                                      std::to_string(attempt) + ".tmp";
        const int error = renameFlagged(from, temporary.c_str());
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        const int back = renameFlagged(temporary.c_str(), to);
        if (back != 0)
            renameFlagged(temporary.c_str(), from);
        return back;
    }
    return EEXIST;
}

} // namespace

namespace NoReplaceRename {

int rename(const char *from, const char *to)
{
    const int error = renameFlagged(from, to);
    if (error == EEXIST && sameFile(from, to))
        return renameThroughTemporary(from, to);
    return error;
}

} // namespace NoReplaceRename
