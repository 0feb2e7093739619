// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/filesystem.h"

// FileSystem on Linux: readdir + fstatat over a folder descriptor, attribute word from the
// write bits, a leading dot and the user.DOSATTRIB extended attribute.
class LinuxFileSystem : public FileSystem
{
public:
    // Paths and names throughout this interface are raw bytes (QByteArray), not QString, so a name
    // need not be valid text in any encoding to be listed, read or changed.
    FolderListing listFiles(const QByteArray &folder) const override;
    FolderTable listFileTable(const QByteArray &folder) const override;
    SubfolderListing listSubfolders(const QByteArray &folder) const override;
    // The sum comes back through `total` and the outcome through the returned AppError, the same
    // split of result and error that the other AppError methods here use.
    AppError totalSize(const QByteArray &folder, const QList<QByteArray> &names,
                       qint64 *total) const override;
    AppError fileDetails(const QByteArray &path, FileDetails *details) const override;
    AppError readFile(const QByteArray &path, qint64 maxBytes, QByteArray *content) const override;
    bool isFolder(const QByteArray &path) const override;
    QList<Volume> volumes() const override;
    QByteArray currentFolder() const override;

    // Renaming
    AppError renameFile(const QByteArray &from, const QByteArray &to) const override;
    // The renamer comes back in a unique_ptr, so the caller owns it and decides how long it stays
    // alive.
    std::unique_ptr<FolderRenamer> openFolderForRenaming(const QByteArray &folder) const override;
    AppError folderNaming(const QByteArray &folder, FolderNaming *naming) const override;

    // Times and attributes
    AppError setAttributes(const QByteArray &path, quint32 attributes) const override;
    // `made` defaults to nullptr, so a caller that needs no per-entry EntryAttributes can leave it
    // out; `written` is filled through a pointer alongside the returned error.
    AppError setAttributesInFolder(const QByteArray &folder, const QList<QByteArray> &names,
                                   quint32 attributes, qsizetype *written,
                                   QList<EntryAttributes> *made = nullptr) const override;
    AppError setFileTimes(const QByteArray &path, qint64 lastAccess,
                          qint64 lastWrite) const override;
    // Unlike setFileTimes, this folder-and-names form returns a TimesWritten rather than an
    // AppError.
    TimesWritten setFileTimesInFolder(const QByteArray &folder, const QList<QByteArray> &names,
                                      qint64 lastAccess, qint64 lastWrite) const override;

    // Copying, moving, deleting and free space
    AppError freeSpace(const QByteArray &path, DiskSpace *space) const override;
    QByteArray mountPointOf(const QByteArray &path) const override;
    VolumeNaming volumeNaming(const QByteArray &folder) const override;
    bool isMountPoint(const QByteArray &path) const override;
    AppError copyFile(const QByteArray &from, const QByteArray &to) const override;
    AppError moveFile(const QByteArray &from, const QByteArray &to) const override;
    AppError deleteFile(const QByteArray &path) const override;
    bool isSymbolicLink(const QByteArray &path) const override;
    bool entryExists(const QByteArray &path) const override;
    // Both entryState and entryTimes fill the same EntryState type through a pointer.
    AppError entryState(const QByteArray &path, EntryState *state) const override;
    AppError entryTimes(const QByteArray &path, EntryState *state) const override;
    // This is the folder-and-names form of entryTimes. It answers with a list of optionals instead
    // of an AppError.
    QList<std::optional<EntryState>> entryTimesIn(const QByteArray &folder,
                                                  const QList<QByteArray> &names) const override;
    // This is the folder-and-names form of entryState, with the same optional-per-result shape as
    // entryTimesIn.
    QList<std::optional<EntryState>> entryStates(const QByteArray &folder,
                                                 const QList<QByteArray> &names) const override;
    AppError treeFingerprint(const QByteArray &folder, QByteArray *fingerprint) const override;
    AppError putBackTimes(const QByteArray &path, const EntryTimes &times) const override;
    // It takes the same EntryAttributes type that setAttributesInFolder can report through `made`.
    AppError putBackAttributes(const QByteArray &path,
                               const EntryAttributes &attributes) const override;
    // `progress` is passed by non-const reference, so the folder operation can update it while it
    // runs; copyFolder, moveFolder and deleteFolder all take it this way.
    OperationOutcome copyFolder(const QByteArray &source, const QByteArray &destination,
                                OperationProgress &progress) const override;
    OperationOutcome moveFolder(const QByteArray &source, const QByteArray &destination,
                                OperationProgress &progress) const override;
    OperationOutcome deleteFolder(const QByteArray &path,
                                  OperationProgress &progress) const override;

    // Viewing and properties
    AppError itemProperties(const QByteArray &path, ItemProperties *properties) const override;
};
