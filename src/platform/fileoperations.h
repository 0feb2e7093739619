#pragma once

#include <QByteArray>
#include <QtGlobal>

// Free space of a file system, as statvfs gives it.
struct DiskSpace
{
    quint64 bytesPerBlock = 0; // fragment size
    quint64 freeBlocks = 0;    // blocks an unprivileged user may still fill
    quint64 totalBlocks = 0;
};

// The result numbers of the folder copy, move and delete, the one place they are kept. The
// numbers follow the system's own where it has one for the same failure.
namespace ShellResult {
enum : int {
    Success = 0,
    SourceNotFound = 2,            // the folder to act on is not there
    AccessDenied = 5,              // permission refused on a file or folder
    TargetExists = 80,             // the destination already holds an entry of that name
    DiskFull = 112,                // no room left on the destination
    SameFolder = 113,              // the destination entry is the source itself
    DestinationInsideSource = 118, // the destination is the source or lies below it
    OtherVolumeInside = 1006,      // a volume is mounted inside the folder: left as it was
    Cancelled = 1223,              // the user cancelled in the progress window
    SystemErrorBase = 10000,       // any other failure: 10000 + the system's error number
};
} // namespace ShellResult

// How a folder operation ended; on a failure, the system error and the entry it arose on.
struct ShellOutcome
{
    int result = ShellResult::Success;
    int systemError = 0; // errno, 0 for the operation's own refusals and a cancel
    QByteArray path;
};

// What a folder operation reports while it runs; the user's cancel comes back through it.
class ShellProgress
{
public:
    virtual ~ShellProgress() = default;
    // Called every few hundred entries while the operation measures the tree, before begin();
    // false asks it to stop.
    virtual bool measuring(qint64 found) = 0;
    // The number of entries the operation will visit and the bytes of file content it will
    // copy (0 for a delete).
    virtual void begin(qint64 total, qint64 totalBytes) = 0;
    // One more entry done; false asks the operation to stop before the next one.
    virtual bool advance(qint64 done, const QByteArray &path) = 0;
    // Content bytes copied so far by the whole operation, reported within a large file too;
    // false stops the copy of that file, which is then removed.
    virtual bool advanceBytes(qint64 bytesDone) = 0;
};
