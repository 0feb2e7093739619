// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/filetimes.h"

#include "core/common/errorcatalogue.h"
#include "core/timeattr/settime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace FileTimes {

namespace {

// Outcomes told apart from the system's errors.
constexpr int ReadOnly = -1;
constexpr int Unkept = -2;

// The first and last second a timestamp can name here: every disk's range lies within.
constexpr qint64 FarPast = -62135596800;  // 0001-01-01 UTC
constexpr qint64 FarAhead = 253402300799; // 9999-12-31 23:59:59 UTC

bool statAt(int dirFd, const char *name, struct stat *status)
{
    return ::fstatat(dirFd, name, status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool storeBoth(int dirFd, const char *name, const struct timespec &access,
               const struct timespec &write)
{
    const struct timespec times[2] = {access, write};
    return ::utimensat(dirFd, name, times, AT_SYMLINK_NOFOLLOW) == 0;
}

// 0, ReadOnly, Unkept or the errno of the failure: no error text is made, so that two threads
// can run it side by side.
int setTimes(int dirFd, const char *name, qint64 lastAccess, qint64 lastWrite)
{
    // A link gets the times itself: what it leads to may lie outside the folder.
    struct stat former;
    if (!statAt(dirFd, name, &former))
        return errno;
    // Root may write anywhere: the attribute decides, not the permission check.
    if ((former.st_mode & 0222) == 0)
        return ReadOnly;
    if (!storeBoth(dirFd, name, {time_t(lastAccess), 0}, {time_t(lastWrite), 0}))
        return errno;
    // A disk clamps a time out of its range to its first or last date without a word.
    struct stat written;
    if (!statAt(dirFd, name, &written))
        return errno;
    if (SetTime::kept(SetTime::Stamp::LastAccess, lastAccess, written.st_atim.tv_sec) &&
        SetTime::kept(SetTime::Stamp::LastWrite, lastWrite, written.st_mtim.tv_sec))
        return 0;
    storeBoth(dirFd, name, former.st_atim, former.st_mtim);
    return Unkept;
}

// The write time the disk stores for `asked`; false when it cannot be read.
bool storedFor(int dirFd, const char *name, qint64 asked, qint64 *stored)
{
    struct stat status;
    if (!storeBoth(dirFd, name, {time_t(asked), 0}, {time_t(asked), 0}) ||
        !statAt(dirFd, name, &status))
        return false;
    *stored = status.st_mtim.tv_sec;
    return true;
}

// The range the disk of `name` keeps, found as the dates it clamps the farthest ones to; the
// file's times are put back afterwards.
void readRange(int dirFd, const char *name, TimesWritten *run)
{
    struct stat former;
    if (!statAt(dirFd, name, &former))
        return;
    qint64 earliest = 0, latest = 0;
    if (storedFor(dirFd, name, FarPast, &earliest) && storedFor(dirFd, name, FarAhead, &latest)) {
        run->earliest = earliest;
        run->latest = latest;
    }
    storeBoth(dirFd, name, former.st_atim, former.st_mtim);
}

struct Progress
{
    std::atomic<qint64> refused = 0;
    std::atomic<bool> stopped = false;
    std::atomic<qsizetype> unkeptAt = -1;
};

// Writes names[begin, end) in turn; stops every thread at a file whose disk cannot keep the
// times and, with untilWritten, stops after the first file written. Returns where it ended.
qsizetype writeRange(int dirFd, const QList<QByteArray> &names, qsizetype begin, qsizetype end,
                     qint64 lastAccess, qint64 lastWrite, Progress *progress, bool untilWritten)
{
    for (qsizetype i = begin; i < end && !progress->stopped; ++i) {
        const int result = setTimes(dirFd, names[i].constData(), lastAccess, lastWrite);
        if (result == Unkept) {
            qsizetype first = -1;
            while ((first < 0 || i < first) &&
                   !progress->unkeptAt.compare_exchange_weak(first, i)) {
            }
            progress->stopped = true;
            return i;
        }
        if (result != 0)
            ++progress->refused;
        else if (untilWritten)
            return i + 1;
    }
    return end;
}

} // namespace

AppError writeTimes(int dirFd, const char *name, qint64 lastAccess, qint64 lastWrite)
{
    const int result = setTimes(dirFd, name, lastAccess, lastWrite);
    if (result == ReadOnly)
        return ErrorCatalogue::error(ErrorCatalogue::PermissionDenied);
    return FileSystem::errorFromErrno(result == Unkept ? EOVERFLOW : result);
}

TimesWritten writeTimesInFolder(const QByteArray &folder, const QList<QByteArray> &names,
                                qint64 lastAccess, qint64 lastWrite)
{
    TimesWritten run;
    const int dirFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        run.refused = names.size();
        return run;
    }
    // A first file alone: a disk that cannot keep the times shows it before others are touched.
    Progress progress;
    const qsizetype rest =
        writeRange(dirFd, names, 0, names.size(), lastAccess, lastWrite, &progress, true);
    // Each file stands alone and the kernel runs the calls of two threads side by side.
    constexpr qsizetype ParallelFrom = 4096;
    const qsizetype count = names.size() - rest;
    const qsizetype middle = count < ParallelFrom ? rest : rest + count / 2;
    std::thread worker;
    if (middle > rest && !progress.stopped)
        worker = std::thread(writeRange, dirFd, std::cref(names), rest, middle, lastAccess,
                             lastWrite, &progress, false);
    writeRange(dirFd, names, middle, names.size(), lastAccess, lastWrite, &progress, false);
    if (worker.joinable())
        worker.join();
    run.refused = progress.refused;
    if (progress.unkeptAt >= 0) {
        run.unkept = names[progress.unkeptAt];
        readRange(dirFd, run.unkept.constData(), &run);
    }
    ::close(dirFd);
    return run;
}

} // namespace FileTimes
