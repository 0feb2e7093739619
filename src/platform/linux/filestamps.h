// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tagreader.h"

#include <sys/stat.h>

// What tells that a file changed since its tags were read, from one stat of the file.
inline bool readFileStamp(const QByteArray &path, FileStamp *stamp)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return false;
    const auto nanoseconds = [](const timespec &time) {
        return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
    };
    stamp->modifiedNs = nanoseconds(st.st_mtim);
    stamp->changedNs = nanoseconds(st.st_ctim);
    stamp->size = st.st_size;
    stamp->accessedNs = nanoseconds(st.st_atim);
    return true;
}
