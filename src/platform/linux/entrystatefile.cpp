// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/entrystatefile.h"

#include "platform/filesystem.h"
#include "platform/linux/filehandle.h"
#include "platform/linux/hiddenlistfile.h"
#include "platform/linux/xattrat.h"

#include <QCryptographicHash>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace EntryStateFile {

namespace {

const char DosAttrib[] = "user.DOSATTRIB";

// The value of user.DOSATTRIB; false (errno set) when it cannot be read for another reason
// than its absence or a file system without user attributes.
bool readStoredValue(const QByteArray &path, EntryAttributes *attributes)
{
    QByteArray value(256, '\0');
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), DosAttrib, value.data(), value.size());
        if (size >= 0) {
            value.resize(size);
            attributes->stored = true;
            attributes->storedValue = value;
            return true;
        }
        if (errno == ENODATA || errno == ENOTSUP)
            return true;
        if (errno != ERANGE)
            return false;
        value.resize(value.size() * 4);
    }
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// Feeds `hash` with the entry `relative` of the folder open as dirFd and, for a folder,
// everything in it, in name order so that the digest does not depend on the listing's order.
int addToFingerprint(int dirFd, const QByteArray &name, const QByteArray &relative,
                     QCryptographicHash &hash)
{
    struct stat st;
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    hash.addData(relative + '\0' +
                 EntryIdentity{0, quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
                               qint64(st.st_mtim.tv_nsec)}
                     .encoded() +
                 '\n');
    if (!S_ISDIR(st.st_mode))
        return 0;
    const int fd =
        ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return errno;
    }
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, ".."))
            names.append(QByteArray(entry->d_name));
    std::sort(names.begin(), names.end());
    int error = 0;
    for (const QByteArray &child : names)
        if ((error = addToFingerprint(::dirfd(dir), child, relative + '/' + child, hash)))
            break;
    ::closedir(dir);
    return error;
}

} // namespace

AppError treeFingerprint(const QByteArray &folder, QByteArray *fingerprint)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (const int error = addToFingerprint(AT_FDCWD, folder, QByteArray("."), hash))
        return FileSystem::errorFromErrno(error);
    *fingerprint = hash.result().toHex();
    return {};
}

namespace {

void takeTimes(const struct stat &own, EntryState *state)
{
    state->identity = {quint64(own.st_dev), quint64(own.st_ino), qint64(own.st_size),
                       qint64(own.st_mtim.tv_sec), qint64(own.st_mtim.tv_nsec)};
    state->times = {qint64(own.st_atim.tv_sec), qint64(own.st_atim.tv_nsec),
                    qint64(own.st_mtim.tv_sec), qint64(own.st_mtim.tv_nsec)};
}

} // namespace

AppError readTimes(const QByteArray &path, EntryState *state)
{
    struct stat own;
    if (::lstat(path.constData(), &own) != 0)
        return FileSystem::errorFromErrno(errno);
    takeTimes(own, state);
    return {};
}

namespace {

// Everything but the ".hidden" line.
AppError readOwn(const QByteArray &path, EntryState *state)
{
    struct stat own, target;
    if (::lstat(path.constData(), &own) != 0)
        return FileSystem::errorFromErrno(errno);
    takeTimes(own, state);
    // A link is described as what it leads to; a dangling one as itself.
    if (!S_ISLNK(own.st_mode) || ::stat(path.constData(), &target) != 0)
        target = own;
    state->attributes = {};
    state->attributes.mode = target.st_mode & 07777;
    if (!readStoredValue(path, &state->attributes))
        return FileSystem::errorFromErrno(errno);
    return {};
}

} // namespace

namespace {

// readOwn of `name` inside the folder open as dirFd: no walk of the folder's path per file.
// Returns 0 or the errno of the failure.
int readOwnAt(int dirFd, const char *name, bool withAttributes, EntryState *state)
{
    struct stat own, target;
    if (::fstatat(dirFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    takeTimes(own, state);
    if (!withAttributes)
        return 0;
    if (!S_ISLNK(own.st_mode) || ::fstatat(dirFd, name, &target, 0) != 0)
        target = own;
    state->attributes = {};
    state->attributes.mode = target.st_mode & 07777;
    char value[256];
    const ssize_t size = XattrAt::get(dirFd, name, DosAttrib, value, sizeof value);
    if (size >= 0) {
        state->attributes.stored = true;
        state->attributes.storedValue = QByteArray(value, size);
        return 0;
    }
    // A longer value than any written here, or a failure: read again by the path form.
    return errno == ENODATA || errno == ENOTSUP ? 0 : -1;
}

// names[begin, end) into states[begin, end); a file the relative form cannot read is read by
// its whole path.
void readRange(int dirFd, const QByteArray &prefix, const QList<QByteArray> &names, qsizetype begin,
               qsizetype end, bool withAttributes, bool relative, std::optional<EntryState> *states)
{
    for (qsizetype i = begin; i < end; ++i) {
        EntryState state;
        const int result =
            relative ? readOwnAt(dirFd, names[i].constData(), withAttributes, &state) : -1;
        if (result == 0)
            states[i] = state;
        else if (result < 0 && !(withAttributes ? readOwn(prefix + names[i], &state)
                                                : readTimes(prefix + names[i], &state)))
            states[i] = state;
    }
}

QList<std::optional<EntryState>> readInFolder(const QByteArray &folder,
                                              const QList<QByteArray> &names, bool withAttributes)
{
    QList<std::optional<EntryState>> states(names.size());
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    const FileHandle dir(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Without the relative attribute calls every file goes by its whole path.
    const bool relative = dir.isOpen() && (!withAttributes || XattrAt::available());
    // Each file stands alone and the kernel runs the calls of two threads side by side.
    constexpr qsizetype ParallelFrom = 4096;
    const qsizetype middle = names.size() < ParallelFrom ? 0 : names.size() / 2;
    std::optional<EntryState> *out = states.data();
    std::thread worker;
    if (middle > 0)
        worker = std::thread(readRange, dir.get(), std::cref(prefix), std::cref(names), 0, middle,
                             withAttributes, relative, out);
    readRange(dir.get(), prefix, names, middle, names.size(), withAttributes, relative, out);
    if (worker.joinable())
        worker.join();
    if (!withAttributes || !dir.isOpen())
        return states;
    const HiddenListFile::Names hidden = HiddenListFile::read(dir.get());
    for (qsizetype i = 0; i < names.size(); ++i)
        if (states[i])
            states[i]->attributes.listedHidden = hidden.contains(names[i]);
    return states;
}

} // namespace

QList<std::optional<EntryState>> readAll(const QByteArray &folder, const QList<QByteArray> &names)
{
    return readInFolder(folder, names, true);
}

QList<std::optional<EntryState>> readAllTimes(const QByteArray &folder,
                                              const QList<QByteArray> &names)
{
    return readInFolder(folder, names, false);
}

AppError read(const QByteArray &path, EntryState *state)
{
    if (const AppError error = readOwn(path, state))
        return error;
    state->attributes.listedHidden = HiddenListFile::lists(path);
    return {};
}

AppError putBackTimes(const QByteArray &path, const EntryTimes &times)
{
    const struct timespec both[2] = {{times.accessSeconds, times.accessNanoseconds},
                                     {times.writeSeconds, times.writeNanoseconds}};
    if (::utimensat(AT_FDCWD, path.constData(), both, AT_SYMLINK_NOFOLLOW) != 0)
        return FileSystem::errorFromErrno(errno);
    return {};
}

AppError putBackAttributes(const QByteArray &path, const EntryAttributes &attributes)
{
    EntryState now;
    if (const AppError error = read(path, &now))
        return error;
    const bool storedChanges =
        attributes.stored != now.attributes.stored ||
        (attributes.stored && now.attributes.storedValue != attributes.storedValue);
    // A user attribute is written only to a file that may be written: a read-only file gets its
    // owner's write bit for that moment, and its mode comes last.
    const quint32 writable = now.attributes.mode | 0200;
    if (storedChanges && writable != now.attributes.mode &&
        ::chmod(path.constData(), writable) != 0)
        return FileSystem::errorFromErrno(errno);
    int storedError = 0;
    if (storedChanges && attributes.stored &&
        ::setxattr(path.constData(), DosAttrib, attributes.storedValue.constData(),
                   size_t(attributes.storedValue.size()), 0) != 0)
        storedError = errno;
    else if (storedChanges && !attributes.stored && ::removexattr(path.constData(), DosAttrib) != 0)
        storedError = errno;
    // The mode as it was wanted, or as it was found when the user attribute was refused.
    const quint32 mode = storedError ? now.attributes.mode : attributes.mode;
    if ((storedChanges || mode != now.attributes.mode) && ::chmod(path.constData(), mode) != 0)
        return FileSystem::errorFromErrno(errno);
    if (storedError)
        return FileSystem::errorFromErrno(storedError);
    if (now.attributes.listedHidden == attributes.listedHidden)
        return {};
    const QByteArray folder = folderOf(path);
    const FileHandle dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return FileSystem::errorFromErrno(errno);
    return HiddenListFile::update(dir.get(), folder, {path.mid(path.lastIndexOf('/') + 1)},
                                  attributes.listedHidden);
}

} // namespace EntryStateFile
