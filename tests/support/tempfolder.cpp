// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/tempfolder.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// nftw calls this for each entry. remove() unlinks a file or removes an empty folder, and
// FTW_DEPTH hands over the children before their folder.
int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return ::remove(path);
}

} // namespace

TempFolder::TempFolder() = default;

// FTW_PHYS keeps nftw from following links, so a link is removed and never what it leads to. nftw
// holds at most 16 folders open at once while walking.
TempFolder::~TempFolder()
{
    // QTemporaryDir cannot remove names that are not valid UTF-8: remove by bytes first.
    if (m_dir.isValid())
        ::nftw(path().constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QByteArray TempFolder::path() const
{
    return QFile::encodeName(m_dir.path());
}

QByteArray TempFolder::filePath(const QByteArray &name) const
{
    return path() + '/' + name;
}

bool TempFolder::makeFile(const QByteArray &name, qint64 size) const
{
    // The content is `size` copies of 'x'. A size of 0 gives an empty file.
    return makeFileWithContent(name, QByteArray(size, 'x'));
}

bool TempFolder::makeFileWithContent(const QByteArray &name, const QByteArray &content) const
{
    // O_TRUNC empties a file that already exists. The 0644 mode applies only to a new file and is
    // masked by the umask.
    const int fd = ::open(filePath(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // An empty content skips write() and counts as 0 bytes written, which equals its size.
    const ssize_t written =
        content.isEmpty() ? 0 : ::write(fd, content.constData(), content.size());
    ::close(fd);
    // A short write fails the call: for example, 2 bytes written of 3 asked returns false.
    return written == content.size();
}

bool TempFolder::makeFolder(const QByteArray &name) const
{
    return ::mkdir(filePath(name).constData(), 0755) == 0;
}

bool TempFolder::setStoredAttributes(const QByteArray &name, quint32 word) const
{
    // For example, word 0x22 gives the text "0x22". The size passed is the text length, so no NUL
    // is stored.
    const QByteArray text = "0x" + QByteArray::number(word, 16);
    return ::lsetxattr(filePath(name).constData(), "user.DOSATTRIB", text.constData(),
                       size_t(text.size()), 0) == 0;
}

bool TempFolder::setLastWrite(const QByteArray &name, const QDateTime &when) const
{
    struct timespec times[2];
    times[0].tv_sec = when.toSecsSinceEpoch();
    times[0].tv_nsec = 0;
    times[1] = times[0];
    // Both times get the same whole second. AT_SYMLINK_NOFOLLOW sets a link's own times, not its
    // target's.
    return ::utimensat(AT_FDCWD, filePath(name).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
