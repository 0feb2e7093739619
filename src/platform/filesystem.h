// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/common/filelisting.h"
#include "core/common/filetable.h"
#include "core/rename/foldernaming.h"
#include "core/undo/entrystate.h"
#include "platform/fileoperations.h"
#include "platform/folderrenamer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct FolderListing
{
    QList<ListedFile> files;      // regular files (and links to them), unsorted, unfiltered
    QList<ListedFile> subfolders; // from the same pass, as listSubfolders gives them
    AppError error;               // set when the folder itself could not be read
};

// A folder's files packed for the file list, which may hold a million of them.
struct FolderTable
{
    FileTable files;              // as FolderListing::files
    QList<ListedFile> subfolders; // as FolderListing::subfolders
    AppError error;
};

struct SubfolderListing
{
    // Folders (and links to folders), unsorted, dot folders included; each with its name and its
    // attribute word (hidden for a dot name or a stored hidden bit), size 0.
    QList<ListedFile> folders;
    AppError error;
};

// What writing the times of the files of a folder did.
struct TimesWritten
{
    // Files that kept their times: read-only, refused or gone.
    qint64 refused = 0;
    // The file whose disk stored a time asked as another date; empty when there was none. The
    // run stopped there and that file kept its times. Its disk keeps the times from `earliest`
    // to `latest` (seconds since 1970 UTC); earliest after latest when they could not be read.
    QByteArray unkept;
    qint64 earliest = 1, latest = 0;
};

struct FileDetails
{
    qint64 size = 0;
    quint32 attributes = 0; // attribute word: 1 read-only, 2 hidden, 4 system, 32 archive
    QDateTime lastWrite;    // local time
};

// What a properties window shows of a file or folder. Times are local; an unknown one (a
// birth time the file system does not keep) is invalid.
struct ItemProperties
{
    bool isFolder = false;
    bool isLink = false;
    qint64 size = 0;
    quint32 attributes = 0;
    QDateTime created, lastAccess, lastWrite;
    QString owner, group;
    quint32 mode = 0; // permission bits, with set-user-id, set-group-id and sticky
};

struct Volume
{
    QByteArray mountPoint;
    QString label;     // empty when the volume has none
    bool ready = true; // false: a drive without a medium / not answering
};

struct VolumeNaming; // core/rename/volumenaming.h

// The file system as the program needs it. Paths are the file system's bytes, so that names
// that are not valid UTF-8 can still be acted on.
class FileSystem
{
public:
    virtual ~FileSystem();

    virtual FolderListing listFiles(const QByteArray &folder) const = 0;
    // The same reading packed; by default made from listFiles.
    virtual FolderTable listFileTable(const QByteArray &folder) const;
    virtual SubfolderListing listSubfolders(const QByteArray &folder) const = 0;

    // Sum of the lengths of `names` inside `folder`; stops at the first file that cannot be
    // read and reports it.
    virtual AppError totalSize(const QByteArray &folder, const QList<QByteArray> &names,
                               qint64 *total) const = 0;
    virtual AppError fileDetails(const QByteArray &path, FileDetails *details) const = 0;
    // Reads at most maxBytes of a file.
    virtual AppError readFile(const QByteArray &path, qint64 maxBytes,
                              QByteArray *content) const = 0;

    virtual bool isFolder(const QByteArray &path) const = 0;
    virtual QList<Volume> volumes() const = 0;
    // The program's working folder.
    virtual QByteArray currentFolder() const = 0;

    // Renaming
    // Renames a file within its folder without ever replacing another file: a taken name is
    // failure 58 ("Ce fichier existe déjà"); a change of case alone renames in place also on a
    // case-insensitive file system; renaming a file to the name it has is no failure.
    virtual AppError renameFile(const QByteArray &from, const QByteArray &to) const = 0;
    // The same for many files of one folder, opened once.
    virtual std::unique_ptr<FolderRenamer>
    openFolderForRenaming(const QByteArray &folder) const = 0;
    // What a change run will meet in `folder`: every entry's name, whether names differing
    // only in case name one entry, the longest name taken. On failure *naming is left as it was.
    // It may run on another thread than the window's.
    virtual AppError folderNaming(const QByteArray &folder, FolderNaming *naming) const = 0;

    // Times and attributes
    // Writes the attribute word (1 read-only, 2 hidden, 4 system, 32 archive) of a file. A
    // refusal, or a file system that keeps no user attributes, leaves the file as it was.
    virtual AppError setAttributes(const QByteArray &path, quint32 attributes) const = 0;
    // The same for each of `names` inside `folder`, in turn, stopping at the first file that
    // fails, with its error; *written is how many files were written before it. *made, when
    // given, gets the permission bits and stored value each file written is left with, as
    // entryState would read them (not its ".hidden" line).
    virtual AppError setAttributesInFolder(const QByteArray &folder, const QList<QByteArray> &names,
                                           quint32 attributes, qsizetype *written,
                                           QList<EntryAttributes> *made = nullptr) const = 0;
    // Sets the last access and last write times (whole seconds since 1970 UTC) of a file and
    // reads them back. A read-only file is refused whoever runs the program; a time the disk
    // stores as another date (out of its range) puts the former times back and is refused with
    // EOVERFLOW's error. No call sets a creation time.
    virtual AppError setFileTimes(const QByteArray &path, qint64 lastAccess,
                                  qint64 lastWrite) const = 0;
    // The same for each of `names` inside `folder`: a refused file keeps its times and the
    // others go on; a time a disk cannot keep stops the run, the files done before staying done.
    virtual TimesWritten setFileTimesInFolder(const QByteArray &folder,
                                              const QList<QByteArray> &names, qint64 lastAccess,
                                              qint64 lastWrite) const = 0;

    // Copying, moving, deleting and free space
    // Free space of the file system holding `path`; *space is written only on success.
    virtual AppError freeSpace(const QByteArray &path, DiskSpace *space) const = 0;
    // The mount point of the file system holding `path` (the path itself when unreadable).
    virtual QByteArray mountPointOf(const QByteArray &path) const = 0;
    // True when a file system or a bind is mounted at the folder `path` itself.
    virtual bool isMountPoint(const QByteArray &path) const = 0;
    // Copies a file, replacing a target of that name through a temporary file in its folder;
    // refuses a target that is the source itself or is read-only.
    virtual AppError copyFile(const QByteArray &from, const QByteArray &to) const = 0;
    // Moves a file, never replacing one; across file systems the source is removed only after
    // a complete copy is in place.
    virtual AppError moveFile(const QByteArray &from, const QByteArray &to) const = 0;
    virtual AppError deleteFile(const QByteArray &path) const = 0;
    // True for a symbolic link itself (not followed).
    virtual bool isSymbolicLink(const QByteArray &path) const = 0;
    // The folder `source` with everything in it, into the folder `destination`.
    virtual OperationOutcome copyFolder(const QByteArray &source, const QByteArray &destination,
                                        OperationProgress &progress) const = 0;
    virtual OperationOutcome moveFolder(const QByteArray &source, const QByteArray &destination,
                                        OperationProgress &progress) const = 0;
    // Deletes a folder and everything in it, never following a symbolic link.
    virtual OperationOutcome deleteFolder(const QByteArray &path,
                                          OperationProgress &progress) const = 0;

    // Undo
    // True when anything has that path (a link itself, not followed).
    virtual bool entryExists(const QByteArray &path) const = 0;
    // What an undo compares of an entry: its identity and times (of a link itself), its
    // permission bits and user.DOSATTRIB (of what a final link leads to, as the attribute
    // change does) and whether its folder's ".hidden" lists it.
    virtual AppError entryState(const QByteArray &path, EntryState *state) const = 0;
    // entryState of each of `names` inside `folder`, the folder's ".hidden" read once; an entry
    // that cannot be read has no state (std::nullopt).
    virtual QList<std::optional<EntryState>> entryStates(const QByteArray &folder,
                                                         const QList<QByteArray> &names) const = 0;
    // Only the identity and times of entryState (one status call): what the times and the
    // copies compare.
    virtual AppError entryTimes(const QByteArray &path, EntryState *state) const = 0;
    // entryTimes of each of `names` inside `folder`, as entryStates reads them.
    virtual QList<std::optional<EntryState>> entryTimesIn(const QByteArray &folder,
                                                          const QList<QByteArray> &names) const;
    // A digest of every entry of a folder, the folder included, each with its path inside it,
    // inode, size and last write time (links not followed): equal only while nothing in it
    // changed.
    virtual AppError treeFingerprint(const QByteArray &folder, QByteArray *fingerprint) const = 0;
    // Puts back times read by entryState, nanoseconds included.
    virtual AppError putBackTimes(const QByteArray &path, const EntryTimes &times) const = 0;
    // Puts back attributes read by entryState: the permission bits, user.DOSATTRIB (removed
    // when there was none) and the ".hidden" line.
    virtual AppError putBackAttributes(const QByteArray &path,
                                       const EntryAttributes &attributes) const = 0;

    // Viewing and properties
    // Describes a file or folder for a properties window, following a final symbolic link
    // (isLink tells that there was one).
    virtual AppError itemProperties(const QByteArray &path, ItemProperties *properties) const = 0;

    // Names from templates
    // What names the volume holding `folder` accepts (characters, longest name in bytes); the
    // most permissive rules unless a file system says otherwise.
    virtual VolumeNaming volumeNaming(const QByteArray &folder) const;

    // The catalogue's French error for a system error number.
    static AppError errorFromErrno(int errnum);
};
