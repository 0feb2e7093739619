// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/linuxfilesystem.h"

#include "core/common/errorcatalogue.h"
#include "platform/linux/dosattributes.h"
#include "platform/linux/entrystatefile.h"
#include "platform/linux/filetimes.h"
#include "platform/linux/filetransfer.h"
#include "platform/linux/foldernamingreader.h"
#include "platform/linux/foldertree.h"
#include "platform/linux/hiddenlistfile.h"
#include "platform/linux/itempropertiesreader.h"
#include "platform/linux/mountedvolumes.h"
#include "platform/linux/renamefile.h"
#include "platform/linux/volumerules.h"
#include "platform/linux/xattrat.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A folder that is not there is a path not found, not a missing file.
AppError folderOpenError(int err)
{
    return err == ENOENT ? ErrorCatalogue::error(ErrorCatalogue::PathNotFound)
                         : FileSystem::errorFromErrno(err);
}

struct DirCloser
{
    void operator()(DIR *dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

DirHandle openFolder(const QByteArray &folder, int *err)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        *err = errno;
        if (fd >= 0)
            ::close(fd);
    }
    return DirHandle(dir);
}

// The next entry, or nullptr at the end (*err = 0) or on a read failure (*err = errno).
const dirent *nextEntry(DIR *dir, int *err)
{
    errno = 0;
    const dirent *entry = ::readdir(dir);
    *err = entry ? 0 : errno;
    return entry;
}

// Errors of following an entry that leave the entry itself to describe: a dangling link, a
// loop of links, a link through a folder the user may not enter.
bool isUnfollowable(int err)
{
    return err == ENOENT || err == ELOOP || err == EACCES || err == ENOTDIR || err == ENAMETOOLONG;
}

// Follows links; a link that cannot be followed is described by the link itself, so that it is
// listed and counted like any file. Returns 0 or the errno of the failure: ENOENT for an entry
// that has vanished, EACCES for one the user may not even look at (its folder can be read but
// not entered).
int statEntry(int dirFd, const char *name, struct stat *st)
{
    if (::fstatat(dirFd, name, st, 0) == 0)
        return 0;
    const int err = errno;
    if (!isUnfollowable(err))
        return err;
    if (::fstatat(dirFd, name, st, AT_SYMLINK_NOFOLLOW) == 0)
        return S_ISLNK(st->st_mode) ? 0 : err;
    return errno == EACCES ? EACCES : ENOENT;
}

// An entry that cannot be examined is listed by its name alone, with no size, rather than
// stopping the listing or the totals with an error on every reading of the folder.
bool isUnexaminable(int err)
{
    return err == EACCES;
}

// Relative to the folder where the kernel allows it, which spares the walk of its path.
quint32 readStored(int dirFd, const char *name, size_t length, std::string *path, size_t prefix)
{
    if (XattrAt::available())
        return DosAttributes::readStoredWord(dirFd, name);
    path->resize(prefix);
    path->append(name, length);
    return DosAttributes::readStoredWord(path->c_str());
}

// What every entry of one listing is read against: the folder's path followed by "/" (up to
// `prefix` in `path`, reused for every name; null when the file system keeps no stored
// words) and the names its ".hidden" lists.
struct FolderContext
{
    std::string *path;
    size_t prefix;
    const HiddenListFile::Names &listedHidden;
};

// Fills the record of file `index` of `files` (its name already there); false when the entry
// is a folder or has vanished.
bool readEntry(int dirFd, FileTable &files, qsizetype index, const FolderContext &folder)
{
    const QByteArrayView name = files.name(index);
    struct stat st;
    const int err = statEntry(dirFd, name.data(), &st);
    if (err == ENOENT || (err == 0 && S_ISDIR(st.st_mode)))
        return false;
    FileTable::Record &file = files.record(index);
    const bool unexaminable = isUnexaminable(err);
    file.size = unexaminable ? 0 : err ? -1 : st.st_size;
    file.sizeErrno = unexaminable ? 0 : err;
    const quint32 stored = folder.path ? readStored(dirFd, name.data(), size_t(name.size()),
                                                    folder.path, folder.prefix)
                                       : 0;
    // Without a status the permissions are unknown: the file is not called read-only.
    const mode_t mode = err ? mode_t(S_IWUSR) : st.st_mode;
    const bool listed = !folder.listedHidden.isEmpty() && folder.listedHidden.contains(name);
    file.attributes = DosAttributes::attributeWord(mode, name, stored, listed);
    return true;
}

bool isSelfOrParent(const char *name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

bool isSubfolder(int dirFd, const dirent *entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    return ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

QByteArray baseName(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The entries of a folder as readdir gives them: the files' names straight into the table.
struct FolderEntries
{
    FileTable files;
    QList<QByteArray> subfolders; // dot folders included
};

int readEntries(DIR *dir, FolderEntries *entries)
{
    int err = 0;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = nextEntry(dir, &err)) {
        const char *name = entry->d_name;
        if (isSelfOrParent(name))
            continue;
        if (entry->d_type == DT_DIR || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
                                        isSubfolder(dirFd, entry))) {
            entries->subfolders.append(QByteArray(name));
            continue;
        }
        entries->files.appendName(QByteArrayView(name, qsizetype(std::strlen(name))));
    }
    return err;
}

// Status and stored word of the files [begin, end) of `files`, written into their records; a
// file that turned out to be a folder or to have vanished is marked dropped.
void describeFiles(int dirFd, const std::string &folder, bool storedWords,
                   const HiddenListFile::Names &listedHidden, FileTable &files, qsizetype begin,
                   qsizetype end, char *dropped)
{
    std::string path = folder;
    const FolderContext context{storedWords ? &path : nullptr, folder.size(), listedHidden};
    for (qsizetype i = begin; i < end; ++i)
        dropped[i] = !readEntry(dirFd, files, i, context);
}

// Large folders are described on two threads: the time goes into two system calls per file,
// which the kernel runs in parallel. Both fill the one table in place, so no second copy is
// made.
void describeAllFiles(int dirFd, const std::string &folder, bool storedWords,
                      const HiddenListFile::Names &listedHidden, FileTable &files)
{
    constexpr qsizetype ParallelFrom = 4096;
    const qsizetype count = files.size();
    std::vector<char> dropped(size_t(count), 0);
    const qsizetype middle = count < ParallelFrom ? 0 : count / 2;
    std::thread worker;
    if (middle > 0)
        worker = std::thread(describeFiles, dirFd, std::cref(folder), storedWords,
                             std::cref(listedHidden), std::ref(files), 0, middle, dropped.data());
    describeFiles(dirFd, folder, storedWords, listedHidden, files, middle, count, dropped.data());
    if (worker.joinable())
        worker.join();
    files.keepIf([&](qsizetype index) { return !dropped[size_t(index)]; });
    files.squeeze();
}

// The subfolders with their attribute words, so that the folder list can leave hidden ones out
// as the file list does. `folder` is as for readEntry.
QList<ListedFile> describeFolders(int dirFd, const QList<QByteArray> &names,
                                  const FolderContext &folder)
{
    QList<ListedFile> folders;
    folders.reserve(names.size());
    for (const QByteArray &name : names) {
        const quint32 stored = folder.path
                                   ? readStored(dirFd, name.constData(), size_t(name.size()),
                                                folder.path, folder.prefix)
                                   : 0;
        const bool listed = folder.listedHidden.contains(name);
        folders.append({name, QString::fromUtf8(name), 0, 0,
                        DosAttributes::attributeWord(S_IFDIR | S_IWUSR, name, stored, listed)});
    }
    return folders;
}

std::string folderPrefix(const QByteArray &folder)
{
    std::string path(folder.constData(), size_t(folder.size()));
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

// On a read failure of the folder the listing holds the error and no files.
FolderTable LinuxFileSystem::listFileTable(const QByteArray &folder) const
{
    FolderTable listing;
    int err = 0;
    const DirHandle dir = openFolder(folder, &err);
    if (!dir) {
        listing.error = folderOpenError(err);
        return listing;
    }
    FolderEntries entries;
    if ((err = readEntries(dir.get(), &entries))) {
        listing.error = FileSystem::errorFromErrno(err);
        return listing;
    }
    std::string path = folderPrefix(folder);
    // One question to the folder spares a call per file on FAT and the like.
    const bool storedWords = DosAttributes::keepsStoredWords(path.c_str());
    const int dirFd = ::dirfd(dir.get());
    // Read once for the whole folder, as the file managers do.
    const HiddenListFile::Names listedHidden = HiddenListFile::read(dirFd);
    describeAllFiles(dirFd, path, storedWords, listedHidden, entries.files);
    listing.files = std::move(entries.files);
    const FolderContext context{storedWords ? &path : nullptr, path.size(), listedHidden};
    listing.subfolders = describeFolders(dirFd, entries.subfolders, context);
    return listing;
}

FolderListing LinuxFileSystem::listFiles(const QByteArray &folder) const
{
    // This class's own reading: a stand-in deriving from it may make its table from listFiles.
    FolderTable table = LinuxFileSystem::listFileTable(folder);
    return {table.files.toList(), std::move(table.subfolders), std::move(table.error)};
}

SubfolderListing LinuxFileSystem::listSubfolders(const QByteArray &folder) const
{
    SubfolderListing listing;
    int err = 0;
    const DirHandle dir = openFolder(folder, &err);
    if (!dir) {
        listing.error = folderOpenError(err);
        return listing;
    }
    const int dirFd = ::dirfd(dir.get());
    QList<QByteArray> names;
    while (const dirent *entry = nextEntry(dir.get(), &err)) {
        const char *name = entry->d_name;
        if (isSelfOrParent(name))
            continue;
        if (isSubfolder(dirFd, entry))
            names.append(QByteArray(name));
    }
    if (err) {
        listing.error = FileSystem::errorFromErrno(err);
        return listing;
    }
    std::string path = folderPrefix(folder);
    const bool storedWords = !names.isEmpty() && DosAttributes::keepsStoredWords(path.c_str());
    const HiddenListFile::Names listedHidden = HiddenListFile::read(dirFd);
    const FolderContext context{storedWords ? &path : nullptr, path.size(), listedHidden};
    listing.folders = describeFolders(dirFd, names, context);
    return listing;
}

// *total is written only on success, so a caller keeps its previous figure on an error.
AppError LinuxFileSystem::totalSize(const QByteArray &folder, const QList<QByteArray> &names,
                                    qint64 *total) const
{
    // O_PATH: a folder that can be searched but not read still gives its files' sizes.
    const int dirFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return FileSystem::errorFromErrno(errno);
    qint64 sum = 0;
    for (const QByteArray &name : names) {
        struct stat st;
        const int err = statEntry(dirFd, name.constData(), &st);
        if (isUnexaminable(err))
            continue; // listed with no size
        if (err) {
            ::close(dirFd);
            return FileSystem::errorFromErrno(err);
        }
        sum += st.st_size;
    }
    ::close(dirFd);
    *total = sum;
    return AppError();
}

AppError LinuxFileSystem::fileDetails(const QByteArray &path, FileDetails *details) const
{
    struct stat st;
    const int err = statEntry(AT_FDCWD, path.constData(), &st);
    if (err)
        return FileSystem::errorFromErrno(err);
    details->size = st.st_size;
    details->attributes = DosAttributes::attributeWord(
        st.st_mode, baseName(path), DosAttributes::readStoredWord(path.constData()),
        HiddenListFile::lists(path));
    details->lastWrite = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    return AppError();
}

// On an error *content is left empty.
AppError LinuxFileSystem::readFile(const QByteArray &path, qint64 maxBytes,
                                   QByteArray *content) const
{
    content->clear();
    // A named pipe in the list must not hang the window waiting for a writer.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return FileSystem::errorFromErrno(errno);
    const qint64 chunk = 65536;
    struct stat st;
    // One byte more than the file holds, so that the end is seen without growing the buffer.
    const qint64 expected = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size + 1 : chunk;
    QByteArray buffer(qMax<qint64>(0, qMin(maxBytes, expected)), Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < maxBytes) {
        if (filled == buffer.size())
            buffer.resize(qMin(maxBytes, qMax<qint64>(buffer.size() * 2, chunk)));
        const ssize_t n = ::read(fd, buffer.data() + filled, size_t(buffer.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return FileSystem::errorFromErrno(err);
        }
        if (n == 0)
            break;
        filled += n;
    }
    ::close(fd);
    buffer.truncate(filled);
    *content = buffer;
    return AppError();
}

bool LinuxFileSystem::isFolder(const QByteArray &path) const
{
    struct stat st;
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QList<Volume> LinuxFileSystem::volumes() const
{
    return MountedVolumes::list();
}

QByteArray LinuxFileSystem::currentFolder() const
{
    QByteArray buffer(256, Qt::Uninitialized);
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE)
            return QByteArray();
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.constData());
}

// Renaming
AppError LinuxFileSystem::renameFile(const QByteArray &from, const QByteArray &to) const
{
    return RenameFile::rename(from, to);
}

std::unique_ptr<FolderRenamer>
LinuxFileSystem::openFolderForRenaming(const QByteArray &folder) const
{
    return RenameFile::openFolder(folder);
}

AppError LinuxFileSystem::folderNaming(const QByteArray &folder, FolderNaming *naming) const
{
    return FolderNamingReader::read(folder, naming);
}

// Times and attributes

AppError LinuxFileSystem::setAttributes(const QByteArray &path, quint32 attributes) const
{
    return DosAttributes::writeAttributes(path.constData(), attributes);
}

AppError LinuxFileSystem::setAttributesInFolder(const QByteArray &folder,
                                                const QList<QByteArray> &names, quint32 attributes,
                                                qsizetype *written,
                                                QList<EntryAttributes> *made) const
{
    return DosAttributes::writeAttributesInFolder(folder, names, attributes, written, made);
}

AppError LinuxFileSystem::setFileTimes(const QByteArray &path, qint64 lastAccess,
                                       qint64 lastWrite) const
{
    return FileTimes::writeTimes(AT_FDCWD, path.constData(), lastAccess, lastWrite);
}

TimesWritten LinuxFileSystem::setFileTimesInFolder(const QByteArray &folder,
                                                   const QList<QByteArray> &names,
                                                   qint64 lastAccess, qint64 lastWrite) const
{
    return FileTimes::writeTimesInFolder(folder, names, lastAccess, lastWrite);
}

// Copying, moving, deleting and free space

AppError LinuxFileSystem::freeSpace(const QByteArray &path, DiskSpace *space) const
{
    return FileTransfer::freeSpace(path, space);
}

QByteArray LinuxFileSystem::mountPointOf(const QByteArray &path) const
{
    return FileTransfer::mountPointOf(path);
}

bool LinuxFileSystem::isMountPoint(const QByteArray &path) const
{
    return MountedVolumes::isMountPoint(path);
}

AppError LinuxFileSystem::copyFile(const QByteArray &from, const QByteArray &to) const
{
    return FileTransfer::copyFile(from, to);
}

AppError LinuxFileSystem::moveFile(const QByteArray &from, const QByteArray &to) const
{
    return FileTransfer::moveFile(from, to);
}

AppError LinuxFileSystem::deleteFile(const QByteArray &path) const
{
    return FileTransfer::deleteFile(path);
}

bool LinuxFileSystem::isSymbolicLink(const QByteArray &path) const
{
    return FileTransfer::isSymbolicLink(path);
}

OperationOutcome LinuxFileSystem::copyFolder(const QByteArray &source,
                                             const QByteArray &destination,
                                             OperationProgress &progress) const
{
    return FolderTree::copy(source, destination, progress);
}

OperationOutcome LinuxFileSystem::moveFolder(const QByteArray &source,
                                             const QByteArray &destination,
                                             OperationProgress &progress) const
{
    return FolderTree::move(source, destination, progress);
}

OperationOutcome LinuxFileSystem::deleteFolder(const QByteArray &path,
                                               OperationProgress &progress) const
{
    return FolderTree::remove(path, progress);
}

// Undo

bool LinuxFileSystem::entryExists(const QByteArray &path) const
{
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

AppError LinuxFileSystem::entryState(const QByteArray &path, EntryState *state) const
{
    return EntryStateFile::read(path, state);
}

AppError LinuxFileSystem::entryTimes(const QByteArray &path, EntryState *state) const
{
    return EntryStateFile::readTimes(path, state);
}

QList<std::optional<EntryState>> LinuxFileSystem::entryTimesIn(const QByteArray &folder,
                                                               const QList<QByteArray> &names) const
{
    return EntryStateFile::readAllTimes(folder, names);
}

QList<std::optional<EntryState>> LinuxFileSystem::entryStates(const QByteArray &folder,
                                                              const QList<QByteArray> &names) const
{
    return EntryStateFile::readAll(folder, names);
}

AppError LinuxFileSystem::treeFingerprint(const QByteArray &folder, QByteArray *fingerprint) const
{
    return EntryStateFile::treeFingerprint(folder, fingerprint);
}

AppError LinuxFileSystem::putBackTimes(const QByteArray &path, const EntryTimes &times) const
{
    return EntryStateFile::putBackTimes(path, times);
}

AppError LinuxFileSystem::putBackAttributes(const QByteArray &path,
                                            const EntryAttributes &attributes) const
{
    return EntryStateFile::putBackAttributes(path, attributes);
}

// Viewing and properties

AppError LinuxFileSystem::itemProperties(const QByteArray &path, ItemProperties *properties) const
{
    return ItemPropertiesReader::read(path, properties);
}

VolumeNaming LinuxFileSystem::volumeNaming(const QByteArray &folder) const
{
    return volumeNamingOf(folder);
}
