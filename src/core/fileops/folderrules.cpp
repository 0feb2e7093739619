// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fileops/folderrules.h"

namespace FolderRules {

// Path rules of the folder commands, worked on raw bytes: a fixed list of protected folders plus
// the home folder, an exact membership test against it, space trimming of typed names and a step
// to the parent folder.
QList<QByteArray> protectedFolders(const QByteArray &home)
{
    QList<QByteArray> folders = {"/",     "/bin",   "/boot", "/dev",  "/etc",  "/home",
                                 "/lib",  "/lib64", "/opt",  "/proc", "/root", "/run",
                                 "/sbin", "/srv",   "/sys",  "/tmp",  "/usr",  "/var"};
    if (!home.isEmpty())
        folders.append(home);
    return folders;
}

bool isProtected(const QByteArray &path, const QByteArray &home)
{
    return protectedFolders(home).contains(path);
}

QByteArray trimSpaces(const QByteArray &text)
{
    // A whole path stands as it is: a space at the end of a name belongs to that name.
    if (text.startsWith('/'))
        return text;
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only the space character is trimmed, not tabs; a text of spaces alone ends empty.
    while (begin < end && text.at(begin) == ' ')
        ++begin;
    while (end > begin && text.at(end - 1) == ' ')
        --end;
    return text.mid(begin, end - begin);
}

QByteArray parentFolder(const QByteArray &path)
{
    QByteArray folder = path;
    // Trailing slashes go first, so "/a/b/" gives "/a"; the size test keeps the root "/" whole.
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf('/');
    // A name with no slash comes back unchanged.
    if (slash < 0)
        return path;
    return slash == 0 ? QByteArray("/") : folder.left(slash);
}

} // namespace FolderRules
