// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/itempropertiesreader.h"

#include "platform/linux/dosattributes.h"
#include "platform/linux/hiddenlistfile.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

QDateTime localTime(const struct statx_timestamp &stamp)
{
    // Whole milliseconds, with the nanoseconds cut rather than rounded: tv_sec 2 and tv_nsec
    // 1999999 give 2001 ms.
    return QDateTime::fromMSecsSinceEpoch(stamp.tv_sec * 1000 + stamp.tv_nsec / 1000000);
}

QString userName(uid_t uid)
{
    // A fixed 16384-byte buffer: an entry that needs more makes the lookup fail, and the numeric
    // id is shown instead.
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromUtf8(found->pw_name);
    // An unknown user or a failed lookup shows the number.
    return QString::number(uid);
}

QString groupName(gid_t gid)
{
    std::vector<char> buffer(16384);
    struct group entry;
    struct group *found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromUtf8(found->gr_name);
    return QString::number(gid);
}

QByteArray baseName(const QByteArray &path)
{
    QByteArray trimmed = path;
    // Trailing slashes go before the last name is taken, so "/a/b/" gives "b"; a lone "/" is kept
    // and gives an empty name.
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf('/') + 1);
}

} // namespace

namespace ItemPropertiesReader {

AppError read(const QByteArray &path, ItemProperties *properties)
{
    struct statx sx;
    // This first look follows no link, so it tells whether the path itself is a link.
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) != 0)
        return FileSystem::errorFromErrno(errno);
    properties->isLink = S_ISLNK(sx.stx_mode);
    // The kernel sets STATX_BTIME in stx_mask only when the file system supplies a birth time,
    // which is checked below.
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    // A dangling link is described by the link itself.
    if (::statx(AT_FDCWD, path.constData(), 0, mask, &sx) != 0 &&
        ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, mask, &sx) != 0)
        return FileSystem::errorFromErrno(errno);
    // From here sx describes the link's target when it could be followed, else the link; only
    // isLink comes from the first call.
    properties->isFolder = S_ISDIR(sx.stx_mode);
    properties->size = qint64(sx.stx_size);
    properties->mode = sx.stx_mode & 07777;
    properties->attributes = DosAttributes::attributeWord(
        sx.stx_mode, baseName(path), DosAttributes::readStoredWord(path.constData()),
        HiddenListFile::lists(path));
    properties->created = (sx.stx_mask & STATX_BTIME) ? localTime(sx.stx_btime) : QDateTime();
    properties->lastAccess = localTime(sx.stx_atime);
    properties->lastWrite = localTime(sx.stx_mtime);
    properties->owner = userName(sx.stx_uid);
    properties->group = groupName(sx.stx_gid);
    return AppError();
}

} // namespace ItemPropertiesReader
