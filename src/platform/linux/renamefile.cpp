#include "platform/linux/renamefile.h"

#include "platform/filesystem.h"
#include "platform/linux/noreplacerename.h"

#include <sys/stat.h>

#include <cerrno>

namespace RenameFile {

AppError rename(const QByteArray &from, const QByteArray &to)
{
    if (from == to) {
        // The no-replace rename would call the file's own name taken.
        struct stat st;
        return ::lstat(from.constData(), &st) == 0 ? AppError() : FileSystem::errorFromErrno(errno);
    }
    return FileSystem::errorFromErrno(NoReplaceRename::rename(from.constData(), to.constData()));
}

} // namespace RenameFile
