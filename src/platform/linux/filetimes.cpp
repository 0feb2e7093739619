#include "platform/linux/filetimes.h"

#include "core/common/errorcatalogue.h"
#include "platform/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace FileTimes {

namespace {

// The refusal of a read-only file, told apart from the system's errors.
constexpr int ReadOnly = -1;

// 0, ReadOnly or the errno of the failure: no error text is made, so that two threads can
// run it side by side.
int setTimes(int dirFd, const char *name, qint64 lastAccess, qint64 lastWrite)
{
    // A link gets the times itself: what it leads to may lie outside the folder.
    struct stat status;
    if (::fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    // Root may write anywhere: the attribute decides, not the permission check.
    if ((status.st_mode & 0222) == 0)
        return ReadOnly;
    const struct timespec times[2] = {{time_t(lastAccess), 0}, {time_t(lastWrite), 0}};
    return ::utimensat(dirFd, name, times, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

void writeRange(int dirFd, const QList<QByteArray> &names, qsizetype begin, qsizetype end,
                qint64 lastAccess, qint64 lastWrite, std::atomic<int> *refused)
{
    int count = 0;
    for (qsizetype i = begin; i < end; ++i)
        count += setTimes(dirFd, names[i].constData(), lastAccess, lastWrite) != 0 ? 1 : 0;
    *refused += count;
}

} // namespace

AppError writeTimes(int dirFd, const char *name, qint64 lastAccess, qint64 lastWrite)
{
    const int result = setTimes(dirFd, name, lastAccess, lastWrite);
    if (result == ReadOnly)
        return ErrorCatalogue::error(ErrorCatalogue::PermissionDenied);
    return FileSystem::errorFromErrno(result);
}

int writeTimesInFolder(const QByteArray &folder, const QList<QByteArray> &names, qint64 lastAccess,
                       qint64 lastWrite)
{
    const int dirFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return int(names.size());
    // Each file stands alone and the kernel runs the calls of two threads side by side.
    constexpr qsizetype ParallelFrom = 4096;
    const qsizetype middle = names.size() < ParallelFrom ? 0 : names.size() / 2;
    std::atomic<int> refused = 0;
    std::thread worker;
    if (middle > 0)
        worker = std::thread(writeRange, dirFd, std::cref(names), 0, middle, lastAccess, lastWrite,
                             &refused);
    writeRange(dirFd, names, middle, names.size(), lastAccess, lastWrite, &refused);
    if (worker.joinable())
        worker.join();
    ::close(dirFd);
    return refused;
}

} // namespace FileTimes
