#include "support/scriptedfilesystem.h"

FolderListing ScriptedFileSystem::listFiles(const QByteArray &folder) const
{
    FolderListing listing = LinuxFileSystem::listFiles(folder);
    if (folder == unreadableSizeFolder && !listing.files.isEmpty()) {
        listing.files.first().size = -1;
        listing.files.first().sizeErrno = unreadableSizeErrno;
    }
    return listing;
}

AppError ScriptedFileSystem::totalSize(const QByteArray &folder, const QList<QByteArray> &names,
                                       qint64 *total) const
{
    ++totalSizeCalls;
    return LinuxFileSystem::totalSize(folder, names, total);
}

QList<Volume> ScriptedFileSystem::volumes() const
{
    return scriptedVolumes.isEmpty() ? LinuxFileSystem::volumes() : scriptedVolumes;
}

QByteArray ScriptedFileSystem::currentFolder() const
{
    return scriptedCurrentFolder.isEmpty() ? LinuxFileSystem::currentFolder()
                                           : scriptedCurrentFolder;
}
