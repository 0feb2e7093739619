// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folderrenamer.h"

#include <QByteArray>

#include <memory>

namespace RenameFile {

// Renames a file without ever replacing another one: a taken name is failure 58. A name the
// file already has is left as it is, which is no failure.
AppError rename(const QByteArray &from, const QByteArray &to);

// A renamer for the files of `folder`; when the folder cannot be opened, each of its renames
// fails with that error.
std::unique_ptr<FolderRenamer> openFolder(const QByteArray &folder);

} // namespace RenameFile
