// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/hiddenlistfile.h"

#include "core/common/errorcatalogue.h"
#include "core/timeattr/attributenotices.h"
#include "core/timeattr/hiddenlist.h"
#include "platform/linux/filehandle.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

const char ListName[] = ".hidden";
// Far beyond any list a person keeps; a larger file is neither read nor rewritten.
constexpr qint64 LargestList = 8 * 1024 * 1024;

// The list as it was read, so that a change made by another program since can be seen.
struct ListState
{
    bool exists = false;
    struct stat status = {};
    QByteArray text;
};

bool sameFile(const ListState &state, int dirFd)
{
    struct stat now;
    if (::fstatat(dirFd, ListName, &now, AT_SYMLINK_NOFOLLOW) != 0)
        return !state.exists && errno == ENOENT;
    const struct stat &then = state.status;
    return state.exists && now.st_ino == then.st_ino && now.st_size == then.st_size &&
           now.st_mtim.tv_sec == then.st_mtim.tv_sec && now.st_mtim.tv_nsec == then.st_mtim.tv_nsec;
}

// 0, or the errno of the failure. A link in the list's place is not followed: it is not
// replaced by a file of ours either.
int readList(int dirFd, int flags, ListState *state)
{
    const FileHandle file(::openat(dirFd, ListName, O_RDONLY | O_CLOEXEC | flags));
    if (!file.isOpen())
        return errno == ENOENT ? 0 : errno;
    if (::fstat(file.get(), &state->status) != 0)
        return errno;
    state->exists = true;
    if (!S_ISREG(state->status.st_mode))
        return EINVAL;
    // Never read in part: a list rewritten from part of it would lose the rest.
    if (state->status.st_size > LargestList)
        return EFBIG;
    state->text.resize(state->status.st_size);
    qsizetype filled = 0;
    while (filled < state->text.size()) {
        const ssize_t n =
            ::read(file.get(), state->text.data() + filled, size_t(state->text.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        filled += n;
    }
    state->text.truncate(filled);
    return 0;
}

int writeAll(int fd, const QByteArray &text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes `text` into a new file beside the list, with the list's permissions and owner when
// there is one; *temporary gets its name. 0, or the errno of the failure (nothing left over).
int writeTemporary(int dirFd, const ListState &state, const QByteArray &text, QByteArray *temporary)
{
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        *temporary = QByteArray(ListName) + ".kalmero-" +
                     QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::openat(dirFd, temporary->constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int err = writeAll(fd, text);
    if (err == 0 && state.exists) {
        // Root writing another user's list gives it back to that user; anyone else owns it.
        // Should that fail, root keeps it, with the old list's mode.
        if (::geteuid() == 0 && ::fchown(fd, state.status.st_uid, state.status.st_gid) != 0) {
        }
        if (::fchmod(fd, state.status.st_mode & 07777) != 0)
            err = errno;
    }
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0)
        ::unlinkat(dirFd, temporary->constData(), 0);
    return err;
}

// One attempt; *current false when another program changed the list meanwhile, and nothing
// was done.
int replaceList(int dirFd, const ListState &state, const QByteArray &next, bool *current)
{
    *current = sameFile(state, dirFd);
    if (HiddenList::namesNothing(next)) {
        if (!state.exists || !*current)
            return 0;
        return ::unlinkat(dirFd, ListName, 0) == 0 || errno == ENOENT ? 0 : errno;
    }
    QByteArray temporary;
    if (const int err = writeTemporary(dirFd, state, next, &temporary))
        return err;
    // Looked at again: the writing took time.
    *current = sameFile(state, dirFd);
    int err = 0;
    if (*current && ::renameat(dirFd, temporary.constData(), dirFd, ListName) != 0)
        err = errno;
    if (!*current || err != 0)
        ::unlinkat(dirFd, temporary.constData(), 0);
    return err;
}

// The names the change is about: those not listed yet, or those listed.
QList<QByteArray> namesChanged(const QByteArray &text, const QList<QByteArray> &names, bool hidden)
{
    const QList<QByteArrayView> lines = HiddenList::nameViews(text);
    const QSet<QByteArrayView> listed(lines.cbegin(), lines.cend());
    QList<QByteArray> changed;
    for (const QByteArray &name : names)
        if (HiddenList::canList(name) && listed.contains(name) != hidden)
            changed.append(name);
    return changed;
}

} // namespace

namespace HiddenListFile {

Names::Names(QByteArray text) : m_text(std::move(text))
{
    const QList<QByteArrayView> names = HiddenList::nameViews(m_text);
    m_names = QSet<QByteArrayView>(names.cbegin(), names.cend());
}

Names read(int dirFd)
{
    ListState state;
    if (readList(dirFd, 0, &state) != 0)
        return Names();
    return Names(std::move(state.text));
}

bool lists(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : path.left(qMax<qsizetype>(slash, 1));
    const FileHandle dir(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return dir.isOpen() && read(dir.get()).contains(path.mid(slash + 1));
}

AppError update(int dirFd, const QByteArray &folder, const QList<QByteArray> &names, bool hidden)
{
    // Another program writing the list at the same moment makes the attempt start again.
    int err = EAGAIN;
    QList<QByteArray> changed;
    for (int attempt = 0; attempt < 4 && err == EAGAIN; ++attempt) {
        ListState state;
        err = readList(dirFd, O_NOFOLLOW, &state);
        if (err != 0) {
            // A list that cannot be read may hold any of the names: none is said to be done.
            changed.clear();
            for (const QByteArray &name : names)
                if (HiddenList::canList(name))
                    changed.append(name);
            break;
        }
        // The usual case: no list, and nothing to add to one.
        if (!state.exists && !hidden)
            return {};
        changed = namesChanged(state.text, names, hidden);
        if (changed.isEmpty())
            break;
        const QByteArray next = hidden ? HiddenList::withNames(state.text, changed)
                                       : HiddenList::withoutNames(state.text, changed);
        bool current = true;
        err = replaceList(dirFd, state, next, &current);
        if (err == 0 && !current)
            err = EAGAIN;
    }
    if (err == 0 || changed.isEmpty())
        return {};
    const AppError cause = ErrorCatalogue::fromErrno(err);
    return AppError(cause.code(),
                    AttributeNotices::hiddenListNotWritten(QFile::decodeName(folder), changed,
                                                           hidden, cause.description()));
}

} // namespace HiddenListFile
