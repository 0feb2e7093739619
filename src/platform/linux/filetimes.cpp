#include "platform/linux/filetimes.h"

#include "app/errorcatalogue.h"
#include "platform/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace FileTimes {

AppError writeTimes(const char *path, qint64 lastAccess, qint64 lastWrite)
{
    struct stat status;
    if (::stat(path, &status) != 0)
        return FileSystem::errorFromErrno(errno);
    // Root may write anywhere: the attribute decides, not the permission check.
    if ((status.st_mode & 0222) == 0)
        return ErrorCatalogue::error(ErrorCatalogue::PermissionDenied);
    const struct timespec times[2] = {{time_t(lastAccess), 0}, {time_t(lastWrite), 0}};
    if (::utimensat(AT_FDCWD, path, times, 0) != 0)
        return FileSystem::errorFromErrno(errno);
    return {};
}

} // namespace FileTimes
