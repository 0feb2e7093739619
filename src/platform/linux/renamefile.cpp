// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/renamefile.h"

#include "platform/filesystem.h"
#include "platform/linux/noreplacerename.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Turns an errno into the program's error type: 0 gives an empty AppError (success), and any other
// value goes through FileSystem::errorFromErrno.
AppError errorOf(int errnum)
{
    return errnum == 0 ? AppError() : FileSystem::errorFromErrno(errnum);
}

// When both names are equal, nothing is renamed. The file is only checked for presence with
// fstatat, without following a final link, so a dangling link still counts as present. A missing
// name returns its errno, such as ENOENT.
AppError renameAt(int dirFd, const QByteArray &from, const QByteArray &to)
{
    if (from == to) {
        // The no-replace rename would call the file's own name taken.
        struct stat st;
        return errorOf(::fstatat(dirFd, from.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0
                                                                                         : errno);
    }
    return errorOf(NoReplaceRename::renameAt(dirFd, from.constData(), to.constData()));
}

// Keeps the folder open as an O_PATH descriptor, so every rename is resolved relative to the same
// folder. When the open fails, its errno is kept, and each rename returns it.
class LinuxFolderRenamer : public FolderRenamer
{
public:
    explicit LinuxFolderRenamer(const QByteArray &folder)
        : m_fd(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
          m_openErrno(m_fd < 0 ? errno : 0)
    {
    }
    ~LinuxFolderRenamer() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    AppError rename(const QByteArray &name, const QByteArray &newName) override
    {
        if (m_fd < 0)
            return errorOf(m_openErrno);
        return renameAt(m_fd, name, newName);
    }

private:
    int m_fd;
    // The errno of the failed open; 0 whenever m_fd is valid.
    int m_openErrno;
};

} // namespace

namespace RenameFile {

// Names are resolved against the current directory through AT_FDCWD.
AppError rename(const QByteArray &from, const QByteArray &to)
{
    return renameAt(AT_FDCWD, from, to);
}

std::unique_ptr<FolderRenamer> openFolder(const QByteArray &folder)
{
    return std::make_unique<LinuxFolderRenamer>(folder);
}

} // namespace RenameFile
