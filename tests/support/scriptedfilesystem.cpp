// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scriptedfilesystem.h"

#include <cerrno>

FolderListing ScriptedFileSystem::listFiles(const QByteArray &folder) const
{
    // The unlistable folder fails with EACCES before the real listing runs, with no files and no
    // subfolders.
    if (folder == unlistableFolder)
        return {{}, {}, FileSystem::errorFromErrno(EACCES)};
    FolderListing listing = LinuxFileSystem::listFiles(folder);
    // Only the first entry gets the unreadable size; an empty listing is returned as it is.
    if (folder == unreadableSizeFolder && !listing.files.isEmpty()) {
        listing.files.first().size = -1;
        listing.files.first().sizeErrno = unreadableSizeErrno;
    }
    return listing;
}

FolderTable ScriptedFileSystem::listFileTable(const QByteArray &folder) const
{
    // Naming FileSystem skips LinuxFileSystem's own table and takes the base class version
    // instead.
    return FileSystem::listFileTable(folder);
}

SubfolderListing ScriptedFileSystem::listSubfolders(const QByteArray &folder) const
{
    if (folder == unlistableFolder)
        return {{}, FileSystem::errorFromErrno(EACCES)};
    return LinuxFileSystem::listSubfolders(folder);
}

AppError ScriptedFileSystem::totalSize(const QByteArray &folder, const QList<QByteArray> &names,
                                       qint64 *total) const
{
    // Counted on every call, whether or not the summation succeeds; the counter is mutable because
    // the method is const.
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

AppError ScriptedFileSystem::freeSpace(const QByteArray &path, DiskSpace *space) const
{
    // turn is the number of earlier queries, and the path is recorded even when the real answer is
    // used; with two scripted answers, the first query gets the first answer and the second and
    // every later query the second.
    const qsizetype turn = freeSpacePaths.size();
    freeSpacePaths.append(path);
    if (scriptedFreeSpace.isEmpty())
        return LinuxFileSystem::freeSpace(path, space);
    const std::optional<DiskSpace> answer =
        scriptedFreeSpace.at(qMin(turn, scriptedFreeSpace.size() - 1));
    // A nullopt entry fails with EIO and leaves *space untouched.
    if (!answer)
        return FileSystem::errorFromErrno(EIO);
    *space = *answer;
    return {};
}
