#include "platform/linux/dosattributes.h"

#include "app/attributetable.h"
#include "app/errorcatalogue.h"
#include "platform/filesystem.h"
#include "platform/linux/xattrat.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

const char StoredWordName[] = "user.DOSATTRIB";

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

quint32 parseRaw(const char *value, ssize_t length)
{
    return length < 0 ? 0 : DosAttributes::parseStoredWord(QByteArray::fromRawData(value, length));
}

} // namespace

namespace DosAttributes {

quint32 parseStoredWord(const QByteArray &value)
{
    if (value.size() < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X'))
        return 0;
    quint64 word = 0;
    qsizetype i = 2;
    for (; i < value.size(); ++i) {
        const int digit = hexDigit(value[i]);
        if (digit < 0)
            break;
        word = word * 16 + quint64(digit);
        if (word > 0xFFFFFFFFu)
            return 0;
    }
    if (i == 2)
        return 0;
    // Samba and Wine store the text with its terminating NUL; anything else after the digits
    // is another form of the value.
    for (; i < value.size(); ++i) {
        if (value[i] != '\0')
            return 0;
    }
    return quint32(word);
}

quint32 readStoredWord(const char *path)
{
    // A longer value is one of Samba's binary forms, which reads as 0 anyway (ERANGE).
    char value[64];
    return parseRaw(value, ::getxattr(path, StoredWordName, value, sizeof value));
}

quint32 readStoredWord(int dirFd, const char *name)
{
    if (dirFd == AT_FDCWD)
        return readStoredWord(name);
    if (XattrAt::available()) {
        char value[64];
        return parseRaw(value, XattrAt::get(dirFd, name, StoredWordName, value, sizeof value));
    }
    // No *at form of getxattr in the C library: go through the folder's descriptor link.
    char path[4096];
    const int length = std::snprintf(path, sizeof path, "/proc/self/fd/%d/%s", dirFd, name);
    if (length < 0 || size_t(length) >= sizeof path)
        return 0;
    return readStoredWord(path);
}

bool keepsStoredWords(const char *path)
{
    return ::getxattr(path, StoredWordName, nullptr, 0) >= 0 || errno != ENOTSUP;
}

quint32 attributeWord(mode_t mode, const QByteArray &name, quint32 storedWord)
{
    // Read-only follows the permission bits alone; a stored read-only bit is not trusted.
    quint32 word = storedWord & ~quint32(1);
    if ((mode & 0222) == 0)
        word |= 1;
    if (name.startsWith('.'))
        word |= 2;
    return word;
}

namespace {

constexpr quint32 StoredBits = Attribute::Hidden | Attribute::System | Attribute::Archive;

// The attribute calls by path (AT_FDCWD) or relative to the folder open as dirFd.
int setStored(int dirFd, const char *name, const char *value, size_t length)
{
    return dirFd == AT_FDCWD ? ::setxattr(name, StoredWordName, value, length, 0)
                             : XattrAt::set(dirFd, name, StoredWordName, value, length);
}

int removeStored(int dirFd, const char *name)
{
    return dirFd == AT_FDCWD ? ::removexattr(name, StoredWordName)
                             : XattrAt::remove(dirFd, name, StoredWordName);
}

AppError storeWord(int dirFd, const char *name, quint32 word)
{
    if (word == 0) {
        if (removeStored(dirFd, name) == 0 || errno == ENODATA || errno == ENOTSUP)
            return {};
        return FileSystem::errorFromErrno(errno);
    }
    char text[16];
    const int length = std::snprintf(text, sizeof text, "0x%x", word);
    if (setStored(dirFd, name, text, size_t(length)) == 0)
        return {};
    if (errno == ENOTSUP)
        return AppError(ErrorCatalogue::SystemErrorBase + ENOTSUP,
                        QStringLiteral("Ce système de fichiers ne peut pas enregistrer les "
                                       "attributs caché, système et archive"));
    return FileSystem::errorFromErrno(errno);
}

mode_t modeFor(mode_t mode, quint32 attributes)
{
    if (attributes & Attribute::ReadOnly)
        return mode & ~mode_t(0222);
    return (mode & 0222) == 0 ? mode | S_IWUSR : mode;
}

AppError changeMode(int dirFd, const char *name, mode_t mode)
{
    return ::fchmodat(dirFd, name, mode, 0) == 0 ? AppError() : FileSystem::errorFromErrno(errno);
}

// `user` is the effective user, asked once for a whole folder.
AppError writeOne(int dirFd, const char *name, quint32 attributes, uid_t user)
{
    struct stat status;
    if (::fstatat(dirFd, name, &status, 0) != 0)
        return FileSystem::errorFromErrno(errno);
    const mode_t before = status.st_mode & 07777;
    const mode_t after = modeFor(before, attributes);
    // Only the owner may change the permissions: refuse before anything is written.
    if (after != before && user != 0 && user != status.st_uid)
        return ErrorCatalogue::error(ErrorCatalogue::PermissionDenied);
    // An owner without write permission may not change user attributes: lend it the
    // permission for the time of the write. Root needs none.
    const mode_t during = user != 0 && !(before & S_IWUSR) ? before | S_IWUSR : before;
    if (during != before)
        if (const AppError error = changeMode(dirFd, name, during))
            return error;
    if (const AppError error = storeWord(dirFd, name, attributes & StoredBits)) {
        if (during != before)
            ::fchmodat(dirFd, name, before, 0);
        return error;
    }
    return after != during ? changeMode(dirFd, name, after) : AppError();
}

} // namespace

AppError writeAttributes(const char *path, quint32 attributes)
{
    return writeOne(AT_FDCWD, path, attributes, ::geteuid());
}

AppError writeAttributesInFolder(const QByteArray &folder, const QList<QByteArray> &names,
                                 quint32 attributes, qsizetype *written)
{
    *written = 0;
    if (names.isEmpty())
        return {};
    const int dirFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return FileSystem::errorFromErrno(errno);
    const uid_t user = ::geteuid();
    // Without the relative attribute calls every file goes by its whole path.
    const bool relative = XattrAt::available();
    std::string path(folder.constData(), size_t(folder.size()));
    if (path.empty() || path.back() != '/')
        path += '/';
    const size_t prefix = path.size();
    AppError error;
    for (const QByteArray &name : names) {
        if (relative) {
            error = writeOne(dirFd, name.constData(), attributes, user);
        } else {
            path.resize(prefix);
            path.append(name.constData(), size_t(name.size()));
            error = writeOne(AT_FDCWD, path.c_str(), attributes, user);
        }
        if (error)
            break;
        ++*written;
    }
    ::close(dirFd);
    return error;
}

} // namespace DosAttributes
