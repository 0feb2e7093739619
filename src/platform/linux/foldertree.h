// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/fileoperations.h"

#include <QByteArray>

// The program's own folder copy, move and delete, in place of the shell's. Symbolic links are
// copied and moved as links and never followed. No operation acts on what another mount (a
// volume, a bind) holds inside the folder: a copy or a move refuses such a folder, a delete
// removes the rest and reports it.
namespace FolderTree {

// `source` with everything in it into `destination`, as destination/<name of source>. The
// target must not exist and must not lie inside the source. A failed or cancelled copy
// removes what it made.
OperationOutcome copy(const QByteArray &source, const QByteArray &destination,
                      OperationProgress &progress);
// The same checks; one rename within a file system. Across file systems the whole tree is
// copied first and the source removed only then: a failure or a cancel during the copy takes
// the copy back and leaves the source whole; a failure while removing the source leaves
// every entry not yet removed in both places.
OperationOutcome move(const QByteArray &source, const QByteArray &destination,
                      OperationProgress &progress);
OperationOutcome remove(const QByteArray &path, OperationProgress &progress);

} // namespace FolderTree
