// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/dosattributes.h"

#include "core/common/attributetable.h"
#include "core/common/errorcatalogue.h"
#include "core/timeattr/dosattribrecord.h"
#include "core/timeattr/writepermission.h"
#include "platform/filesystem.h"
#include "platform/linux/filehandle.h"
#include "platform/linux/hiddenlistfile.h"
#include "platform/linux/xattrat.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

// The C library may not know this call yet; its number is shared by the architectures of the
// common table.
#if !defined(SYS_fchmodat2) && (defined(__x86_64__) || defined(__aarch64__))
#define SYS_fchmodat2 452
#endif

namespace {

const char StoredWordName[] = "user.DOSATTRIB";

quint32 parseRaw(const char *value, ssize_t length)
{
    return length < 0 ? 0 : DosAttributes::parseStoredWord(QByteArray::fromRawData(value, length));
}

// The value by way of get(buffer, size), as getxattr answers: 0, or the errno of the failure
// (ENODATA: there is none).
template <typename Get> int readValue(Get get, QByteArray *value)
{
    char small[128];
    ssize_t length = get(small, sizeof small);
    if (length >= 0) {
        *value = QByteArray(small, length);
        return 0;
    }
    // Samba's older records end with a name and may not fit.
    for (int attempt = 0; errno == ERANGE && attempt < 4; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            break;
        value->resize(size);
        length = get(value->data(), size_t(size));
        if (length >= 0) {
            value->truncate(length);
            return 0;
        }
    }
    return errno;
}

template <typename Get> quint32 storedWordBy(Get get)
{
    char value[128];
    const ssize_t length = get(value, sizeof value);
    if (length >= 0 || errno != ERANGE)
        return parseRaw(value, length);
    QByteArray large;
    return readValue(get, &large) == 0 ? DosAttributes::parseStoredWord(large) : 0;
}

} // namespace

namespace DosAttributes {

quint32 parseStoredWord(const QByteArray &value)
{
    return DosAttribRecord::decode(value).attributes;
}

quint32 readStoredWord(const char *path)
{
    return storedWordBy(
        [path](void *value, size_t size) { return ::getxattr(path, StoredWordName, value, size); });
}

quint32 readStoredWord(int dirFd, const char *name)
{
    if (dirFd == AT_FDCWD)
        return readStoredWord(name);
    if (XattrAt::available())
        return storedWordBy([dirFd, name](void *value, size_t size) {
            return XattrAt::get(dirFd, name, StoredWordName, value, size);
        });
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

quint32 attributeWord(mode_t mode, QByteArrayView name, quint32 storedWord, bool listedHidden)
{
    // Read-only follows the permission bits alone; a stored read-only bit is not trusted.
    quint32 word = storedWord & ~quint32(1);
    if ((mode & 0222) == 0)
        word |= 1;
    if (listedHidden || name.startsWith('.'))
        word |= 2;
    return word;
}

quint32 processUmask()
{
    // Asked of the kernel rather than by setting it and back, which would change it for a
    // moment for every thread.
    const FileHandle status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    char text[4096];
    const ssize_t length = status.isOpen() ? ::read(status.get(), text, sizeof text) : -1;
    const std::optional<quint32> umask =
        length > 0 ? WritePermission::umaskFromStatus(QByteArray::fromRawData(text, length))
                   : std::nullopt;
    // Unknown: the owner alone gets its write bit back.
    return umask.value_or(077);
}

namespace {

constexpr quint32 StoredBits = Attribute::Hidden | Attribute::System | Attribute::Archive;

// The attribute calls act on the entry itself, never on what a link leads to: by path
// (AT_FDCWD) or relative to the folder open as dirFd.
ssize_t getStored(int dirFd, const char *name, void *value, size_t size)
{
    return dirFd == AT_FDCWD
               ? ::lgetxattr(name, StoredWordName, value, size)
               : XattrAt::get(dirFd, name, StoredWordName, value, size, AT_SYMLINK_NOFOLLOW);
}

int setStored(int dirFd, const char *name, const QByteArray &value)
{
    const size_t size = size_t(value.size());
    return dirFd == AT_FDCWD ? ::lsetxattr(name, StoredWordName, value.constData(), size, 0)
                             : XattrAt::set(dirFd, name, StoredWordName, value.constData(), size,
                                            AT_SYMLINK_NOFOLLOW);
}

int removeStored(int dirFd, const char *name)
{
    return dirFd == AT_FDCWD ? ::lremovexattr(name, StoredWordName)
                             : XattrAt::remove(dirFd, name, StoredWordName, AT_SYMLINK_NOFOLLOW);
}

bool hasChmodNoFollow()
{
#ifdef SYS_fchmodat2
    // Invalid flags: a kernel that has the call answers EINVAL.
    static const bool supported =
        ::syscall(SYS_fchmodat2, AT_FDCWD, "/", 0, -1) == 0 || errno == EINVAL;
    return supported;
#else
    return false;
#endif
}

// fchmodat2 (Linux 6.6) will not follow a link put in the file's place since it was looked at;
// before it, fchmodat, which follows, is all there is.
AppError changeMode(int dirFd, const char *name, mode_t mode)
{
#ifdef SYS_fchmodat2
    if (hasChmodNoFollow())
        return ::syscall(SYS_fchmodat2, dirFd, name, mode, AT_SYMLINK_NOFOLLOW) == 0
                   ? AppError()
                   : FileSystem::errorFromErrno(errno);
#endif
    return ::fchmodat(dirFd, name, mode, 0) == 0 ? AppError() : FileSystem::errorFromErrno(errno);
}

QString quoted(const char *name)
{
    const char *base = std::strrchr(name, '/');
    return QStringLiteral("«\u00A0%1\u00A0»").arg(QFile::decodeName(base ? base + 1 : name));
}

// Linux keeps user attributes on files and folders alone, and a link has none of its own.
AppError refusalFor(mode_t type, const char *name)
{
    if (S_ISREG(type) || S_ISDIR(type))
        return {};
    if (S_ISLNK(type))
        return AppError(ErrorCatalogue::PermissionDenied,
                        QStringLiteral("%1 est un lien symbolique\u00A0: un lien ne porte pas "
                                       "d'attributs, et le fichier vers lequel il mène n'est pas "
                                       "modifié.")
                            .arg(quoted(name)));
    const QString kind = S_ISFIFO(type)   ? QStringLiteral("un tube nommé")
                         : S_ISSOCK(type) ? QStringLiteral("un socket")
                                          : QStringLiteral("un fichier de périphérique");
    return AppError(ErrorCatalogue::PermissionDenied,
                    QStringLiteral("%1 est %2\u00A0: Linux n'enregistre pas d'attributs sur ce "
                                   "type de fichier.")
                        .arg(quoted(name), kind));
}

AppError notStored()
{
    return AppError(ErrorCatalogue::SystemErrorBase + ENOTSUP,
                    QStringLiteral("Ce système de fichiers ne peut pas enregistrer les "
                                   "attributs caché, système et archive"));
}

enum class Change { None, Write, Remove };

// What becomes of the value in place (`current`, absent when there is none) for `attributes`,
// and the value to write. A value of a form not known here is another program's: refused.
AppError planValue(const std::optional<QByteArray> &current, quint32 attributes, const char *name,
                   Change *change, QByteArray *next)
{
    using DosAttribRecord::Form;
    const DosAttribRecord::Decoded decoded =
        current ? DosAttribRecord::decode(*current) : DosAttribRecord::Decoded{Form::Text, 0};
    *change = Change::None;
    if (decoded.form == Form::Unknown)
        return AppError(ErrorCatalogue::PermissionDenied,
                        QStringLiteral("%1 porte des attributs enregistrés par un autre programme "
                                       "sous une forme inconnue\u00A0: ils ne sont pas modifiés.")
                            .arg(quoted(name)));
    if (decoded.form == Form::Record) {
        // Samba's record keeps its creation time and other fields; its clients read read-only
        // there too, so it follows the permissions.
        *next = *DosAttribRecord::withAttributes(*current, attributes);
        *change = *next == *current ? Change::None : Change::Write;
        return {};
    }
    const quint32 stored = attributes & StoredBits;
    if (stored == 0) {
        *change = current ? Change::Remove : Change::None;
    } else if (!current || decoded.attributes != stored) {
        *change = Change::Write;
        *next = "0x" + QByteArray::number(stored, 16);
    }
    return {};
}

// The stored value of an entry already checked to be a file or a folder. The usual short
// value is read into the stack and not rewritten when it already says the same.
// *left: the value in place afterwards (absent when there is none).
AppError storeAttributes(int dirFd, const char *name, quint32 attributes,
                         std::optional<QByteArray> *left)
{
    auto get = [=](void *value, size_t size) { return getStored(dirFd, name, value, size); };
    char small[128];
    QByteArray value;
    const ssize_t length = get(small, sizeof small);
    int readError = length < 0 ? errno : 0;
    if (length >= 0)
        value = QByteArray::fromRawData(small, length);
    else if (readError == ERANGE)
        readError = readValue(get, &value);
    *left = std::nullopt;
    if (readError == ENOTSUP)
        return attributes & StoredBits ? notStored() : AppError();
    if (readError != 0 && readError != ENODATA)
        return FileSystem::errorFromErrno(readError);
    Change change = Change::None;
    QByteArray next;
    const std::optional<QByteArray> current =
        readError == 0 ? std::optional<QByteArray>(value) : std::nullopt;
    if (const AppError refusal = planValue(current, attributes, name, &change, &next))
        return refusal;
    if (change != Change::Remove)
        *left = change == Change::Write ? next : QByteArray(value.constData(), value.size());
    if (change == Change::None && !current)
        *left = std::nullopt;
    if (change == Change::None ||
        (change == Change::Remove && (removeStored(dirFd, name) == 0 || errno == ENODATA)) ||
        (change == Change::Write && setStored(dirFd, name, next) == 0))
        return {};
    return errno == ENOTSUP ? notStored() : FileSystem::errorFromErrno(errno);
}

// Who writes, asked once for a whole run.
struct Writer
{
    uid_t user;    // the effective user
    quint32 umask; // what a file made now would not be given
};

Writer currentWriter()
{
    return {::geteuid(), DosAttributes::processUmask()};
}

// Nothing is changed before every refusal has been checked: the entry's type, the owner, the
// stored value's form.
// *made: the permission bits and stored value the entry is left with.
AppError writeOne(int dirFd, const char *name, quint32 attributes, const Writer &writer,
                  EntryAttributes *made)
{
    const uid_t user = writer.user;
    struct stat status;
    if (::fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return FileSystem::errorFromErrno(errno);
    if (const AppError refusal = refusalFor(status.st_mode, name))
        return refusal;
    const mode_t before = status.st_mode & 07777;
    const mode_t after =
        WritePermission::modeFor(before, attributes & Attribute::ReadOnly, writer.umask);
    const bool owner = user == status.st_uid;
    // Only the owner may change the permissions: refuse before anything is written.
    if (after != before && user != 0 && !owner)
        return ErrorCatalogue::error(ErrorCatalogue::PermissionDenied);
    // An owner without read and write permission may not read or change user attributes:
    // lend it them for the time of the change. Root needs none.
    const mode_t during = user != 0 && owner ? before | S_IRUSR | S_IWUSR : before;
    if (during != before)
        if (const AppError error = changeMode(dirFd, name, during))
            return error;
    std::optional<QByteArray> left;
    if (const AppError error = storeAttributes(dirFd, name, attributes, &left)) {
        if (during != before)
            changeMode(dirFd, name, before);
        return error;
    }
    made->mode = after;
    made->stored = left.has_value();
    made->storedValue = left.value_or(QByteArray());
    return after != during ? changeMode(dirFd, name, after) : AppError();
}

// The folder's list for the file managers follows the hidden bit; a name beginning with a
// dot needs no line to be hidden.
AppError updateHiddenList(int dirFd, const QByteArray &folder, const QList<QByteArray> &names,
                          quint32 attributes)
{
    const bool hidden = attributes & Attribute::Hidden;
    if (!hidden)
        return names.isEmpty() ? AppError() : HiddenListFile::update(dirFd, folder, names, false);
    QList<QByteArray> listed;
    for (const QByteArray &name : names)
        if (!name.startsWith('.'))
            listed.append(name);
    return listed.isEmpty() ? AppError() : HiddenListFile::update(dirFd, folder, listed, true);
}

} // namespace

AppError writeAttributes(const char *path, quint32 attributes)
{
    EntryAttributes made;
    if (const AppError error = writeOne(AT_FDCWD, path, attributes, currentWriter(), &made))
        return error;
    const QByteArray whole(path);
    const qsizetype slash = whole.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : whole.left(qMax<qsizetype>(slash, 1));
    const FileHandle dir(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isOpen())
        return FileSystem::errorFromErrno(errno);
    return updateHiddenList(dir.get(), folder, {whole.mid(slash + 1)}, attributes);
}

AppError writeAttributesInFolder(const QByteArray &folder, const QList<QByteArray> &names,
                                 quint32 attributes, qsizetype *written,
                                 QList<EntryAttributes> *made)
{
    *written = 0;
    if (names.isEmpty())
        return {};
    const FileHandle dir(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isOpen())
        return FileSystem::errorFromErrno(errno);
    const int dirFd = dir.get();
    const Writer writer = currentWriter();
    // Without the relative attribute calls every file goes by its whole path.
    const bool relative = XattrAt::available();
    std::string path(folder.constData(), size_t(folder.size()));
    if (path.empty() || path.back() != '/')
        path += '/';
    const size_t prefix = path.size();
    AppError error;
    EntryAttributes one;
    for (const QByteArray &name : names) {
        if (relative) {
            error = writeOne(dirFd, name.constData(), attributes, writer, &one);
        } else {
            path.resize(prefix);
            path.append(name.constData(), size_t(name.size()));
            error = writeOne(AT_FDCWD, path.c_str(), attributes, writer, &one);
        }
        if (error)
            break;
        ++*written;
        if (made)
            made->append(one);
    }
    // The files done before a failure are listed too; the failure is the one told.
    const AppError listError = updateHiddenList(dirFd, folder, names.first(*written), attributes);
    return error ? error : listError;
}

} // namespace DosAttributes
