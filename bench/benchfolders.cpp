// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchfolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iterator>

namespace {

const char Root[] = "/tmp/kalmero-bench";

bool makeFolder(const QByteArray &path)
{
    return ::mkdir(path.constData(), 0755) == 0 || errno == EEXIST;
}

// Mostly camera names; one name in 97 takes another form (case, spaces, several dots, no
// extension, a byte that is not UTF-8) and some have a length, so that sorting, the display
// names and the totals see more than one shape.
QByteArray nameOf(qint64 index, off_t *size)
{
    static const char *const OtherForms[] = {"img_%lld.JPG", "Rapport %lld.final.doc",
                                             "lisezmoi_%lld", "Photo-%lld.jpeg",
                                             "caf\xe9_%lld.txt"};
    const qint64 form = index % 97;
    const char *format = form < qint64(std::size(OtherForms)) ? OtherForms[form] : "IMG_%06lld.jpg";
    // The "Photo-" names are the ones with a length.
    *size = form == 3 ? 1234 + off_t(index) : 0;
    char name[64];
    std::snprintf(name, sizeof name, format, static_cast<long long>(index));
    return QByteArray(name);
}

bool makeFiles(const QByteArray &folder, qint64 files)
{
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return false;
    bool ok = true;
    for (qint64 index = 0; ok && index < files; ++index) {
        off_t size = 0;
        const QByteArray name = nameOf(index, &size);
        const int fd = ::openat(dirFd, name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ok = fd >= 0 && (size == 0 || ::ftruncate(fd, size) == 0);
        if (fd >= 0)
            ::close(fd);
    }
    ::close(dirFd);
    return ok;
}

} // namespace

namespace BenchFolders {

QByteArray emptyFolder()
{
    const QByteArray path = QByteArray(Root) + "/empty";
    if (!makeFolder(Root) || !makeFolder(path))
        return QByteArray();
    return path;
}

QByteArray journalFolder(const char *name)
{
    QByteArray root = qgetenv("KALMERO_BENCH_DIR");
    if (root.isEmpty())
        root = Root;
    makeFolder(root);
    const QByteArray path = root + "/kalmero-journal-" + name;
    makeFolder(path);
    if (DIR *dir = ::opendir(path.constData())) {
        while (const dirent *entry = ::readdir(dir))
            if (entry->d_type != DT_DIR)
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::closedir(dir);
    }
    return path;
}

QByteArray filledFolder(qint64 files)
{
    const QByteArray path = QByteArray(Root) + "/files-" + QByteArray::number(files);
    // The stamp lies beside the folder so that it is not one of its files; an interrupted
    // making leaves none and is finished on the next run.
    const QByteArray stamp = path + ".done";
    if (::access(stamp.constData(), F_OK) == 0 && countFiles(path) == files)
        return path;
    if (!makeFolder(Root) || !makeFolder(path) || !makeFiles(path, files))
        return QByteArray();
    const int fd = ::open(stamp.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
    return path;
}

std::vector<qint64> sizes(std::vector<qint64> usual)
{
    const QByteArray million = qgetenv("KALMERO_BENCH_MILLION");
    if (!million.isEmpty() && million != "0")
        usual.push_back(1000000);
    return usual;
}

qint64 countFiles(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return -1;
    qint64 files = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_type == DT_DIR)
            continue;
        // Like the file list: a link counts unless it leads to a folder.
        struct stat st;
        if ((entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) ||
            ::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISDIR(st.st_mode))
            ++files;
    }
    ::closedir(dir);
    return files;
}

} // namespace BenchFolders
