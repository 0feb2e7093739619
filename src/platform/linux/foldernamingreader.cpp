// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/foldernamingreader.h"

#include "platform/filesystem.h"
#include "platform/linux/filehandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr long MsdosMagic = 0x4d44;           // vfat, msdos
constexpr long ExfatMagic = 0x2011bab0;       // the kernel's exFAT
constexpr unsigned CasefoldFlag = 0x40000000; // FS_CASEFOLD_FL, missing from older headers
constexpr off_t MostReservedBytes = 64 << 20;
constexpr size_t ReadBytes = 256 * 1024;

char flippedCase(char c)
{
    if (c >= 'a' && c <= 'z')
        return char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return char(c - 'A' + 'a');
    return c;
}

// Asks the folder itself: a name of it with its letters' case flipped, which no entry holds,
// still finds a file. Covers what no flag tells, such as exFAT or FAT through FUSE.
std::optional<bool> foundUnderOtherCase(int dirFd, const PackedNames &names)
{
    std::optional<bool> found;
    names.forEach([&](QByteArrayView name) {
        if (found)
            return;
        QByteArray flipped = name.toByteArray();
        for (char &c : flipped)
            c = flippedCase(c);
        if (flipped == name)
            return;
        // Two names that differ only in case side by side: the folder tells them apart.
        if (names.contains(flipped)) {
            found = false;
            return;
        }
        struct stat st;
        found = ::fstatat(dirFd, flipped.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    });
    return found;
}

bool caseFoldingFlag(int dirFd)
{
    unsigned flags = 0;
    return ::ioctl(dirFd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & CasefoldFlag) != 0;
}

} // namespace

namespace FolderNamingReader {

AppError read(const QByteArray &folder, FolderNaming *naming)
{
    const FileHandle dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isOpen())
        return FileSystem::errorFromErrno(errno);
    const int dirFd = dir.get();
    struct statfs fs;
    const bool knownFs = ::fstatfs(dirFd, &fs) == 0;
    FolderNaming read;
    // A folder's size on disk bounds the bytes of its names on the usual file systems.
    struct stat folderStat;
    if (::fstat(dirFd, &folderStat) == 0 && folderStat.st_size > 0)
        read.names.reserve(qsizetype(qMin<off_t>(folderStat.st_size, MostReservedBytes)));
    // The entries straight from the kernel, many at a call: no call and lock of readdir's for
    // each of a hundred thousand names.
    std::vector<char> buffer(ReadBytes);
    for (;;) {
        const ssize_t got = ::getdents64(dirFd, buffer.data(), buffer.size());
        if (got < 0)
            return FileSystem::errorFromErrno(errno);
        if (got == 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer.data() + at);
            at += entry->d_reclen;
            const char *name = entry->d_name;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                read.names.append(QByteArrayView(name, qsizetype(std::strlen(name))));
        }
    }
    if (knownFs && fs.f_namelen > 0)
        read.nameMax = int(fs.f_namelen);
    const bool fatFamily = knownFs && (fs.f_type == MsdosMagic || fs.f_type == ExfatMagic);
    read.caseInsensitive =
        caseFoldingFlag(dirFd) || foundUnderOtherCase(dirFd, read.names).value_or(fatFamily);
    *naming = std::move(read);
    return {};
}

} // namespace FolderNamingReader
