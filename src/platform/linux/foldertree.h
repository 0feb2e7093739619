#pragma once

#include "platform/fileoperations.h"

#include <QByteArray>

// The program's own folder copy, move and delete, in place of the shell's. Symbolic links are
// copied and moved as links and never followed; a delete does not cross into another mounted
// file system.
namespace FolderTree {

// `source` with everything in it into `destination`, as destination/<name of source>. The
// target must not exist and must not lie inside the source. A failed or cancelled copy
// removes what it made.
ShellOutcome copy(const QByteArray &source, const QByteArray &destination, ShellProgress &progress);
// The same checks; one rename within a file system. Across file systems each file is copied
// completely and then removed from the source, so a stop at any point leaves every file
// whole in one of the two places.
ShellOutcome move(const QByteArray &source, const QByteArray &destination, ShellProgress &progress);
ShellOutcome remove(const QByteArray &path, ShellProgress &progress);

} // namespace FolderTree
