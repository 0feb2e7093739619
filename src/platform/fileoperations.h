// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/fileops/operationresult.h"

#include <QByteArray>
#include <QtGlobal>

// Free space of a file system, as statvfs gives it.
struct DiskSpace
{
    quint64 bytesPerBlock = 0; // fragment size
    quint64 freeBlocks = 0;    // blocks an unprivileged user may still fill
    quint64 totalBlocks = 0;
};

// How a folder operation ended; on a failure, the system error and the entry it arose on.
struct OperationOutcome
{
    int result = OperationResult::Success;
    int systemError = 0; // errno, 0 for the operation's own refusals and a cancel
    QByteArray path;
};

// What a folder operation reports while it runs; the user's cancel comes back through it.
class OperationProgress
{
public:
    virtual ~OperationProgress() = default;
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
