#pragma once

#include "app/apperror.h"
#include "app/filelisting.h"
#include "platform/folderrenamer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

struct FolderListing
{
    QList<ListedFile> files;      // regular files (and links to them), unsorted, unfiltered
    QList<QByteArray> subfolders; // from the same pass, as listSubfolders gives them
    AppError error;               // set when the folder itself could not be read
};

struct SubfolderListing
{
    QList<QByteArray> names; // folders (and links to folders), unsorted, dot folders left out
    AppError error;
};

struct FileDetails
{
    qint64 size = 0;
    quint32 attributes = 0; // attribute word: 1 read-only, 2 hidden, 4 system, 32 archive
    QDateTime lastWrite;    // local time
};

struct Volume
{
    QByteArray mountPoint;
    QString label;     // empty when the volume has none
    bool ready = true; // false: a drive without a medium / not answering
};

// The file system as the program needs it. Paths are the file system's bytes, so that names
// that are not valid UTF-8 can still be acted on.
class FileSystem
{
public:
    virtual ~FileSystem();

    virtual FolderListing listFiles(const QByteArray &folder) const = 0;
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

    // --- Renaming ---
    // Renames a file within its folder without ever replacing another file: a taken name is
    // failure 58 ("Ce fichier existe déjà"); a change of case alone renames in place also on a
    // case-insensitive file system; renaming a file to the name it has is no failure.
    virtual AppError renameFile(const QByteArray &from, const QByteArray &to) const = 0;
    // The same for many files of one folder, opened once.
    virtual std::unique_ptr<FolderRenamer>
    openFolderForRenaming(const QByteArray &folder) const = 0;

    // --- Times and attributes ---
    // Writes the attribute word (1 read-only, 2 hidden, 4 system, 32 archive) of a file. The
    // stored word is written before the write bits, so a file system that keeps no user
    // attributes fails before anything has changed.
    virtual AppError setAttributes(const QByteArray &path, quint32 attributes) const = 0;

    // --- Copying, moving, deleting and free space ---

    // --- Viewing and properties ---


    // The catalogue's error for a system error number, with the system's text as fallback.
    static AppError errorFromErrno(int errnum);
};
