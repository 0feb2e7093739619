// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/linux/linuxfilesystem.h"

#include <QHash>

#include <optional>

// The real Linux file system with a few answers the test decides: the volumes, the working
// folder, and failures the real system cannot show on demand. Counts the size summations, so
// a test can see how often the selection details ran.
class ScriptedFileSystem : public LinuxFileSystem
{
public:
    FolderListing listFiles(const QByteArray &folder) const override;
    // Made from listFiles above, so that the list sees the same scripted failures.
    FolderTable listFileTable(const QByteArray &folder) const override;
    SubfolderListing listSubfolders(const QByteArray &folder) const override;
    AppError totalSize(const QByteArray &folder, const QList<QByteArray> &names,
                       qint64 *total) const override;
    QList<Volume> volumes() const override;
    QByteArray currentFolder() const override;
    AppError freeSpace(const QByteArray &path, DiskSpace *space) const override;

    // Empty: the real answers.
    QList<Volume> scriptedVolumes;
    QByteArray scriptedCurrentFolder;
    // A listing of this folder reports the entry's size as unreadable with this errno.
    QByteArray unreadableSizeFolder;
    int unreadableSizeErrno = 0;
    // This folder cannot be listed (neither its files nor its subfolders), as a folder the user
    // may enter but not read; its files stay reachable by their names.
    QByteArray unlistableFolder;

    mutable int totalSizeCalls = 0;

    // Free-space answers given in turn, the last one repeated (a full disk, then another disk
    // put in); std::nullopt plays a failed query. Empty: the real answers.
    QList<std::optional<DiskSpace>> scriptedFreeSpace;
    mutable QList<QByteArray> freeSpacePaths;
};
