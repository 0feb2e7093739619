// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <fcntl.h>
#include <unistd.h>

// The first bytes of a file, opened by its byte name: QFile cannot open a name that is not
// UTF-8. "<missing>" when it cannot be opened.
inline QByteArray fileContent(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<missing>";
    char buffer[256];
    const ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return QByteArray(buffer, size < 0 ? 0 : qsizetype(size));
}
