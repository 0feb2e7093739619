// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"

#include <QByteArray>

// Renames files inside one folder, which stays open for a whole change run, so that each
// rename looks up its two names alone.
class FolderRenamer
{
public:
    virtual ~FolderRenamer();
    // The contract of FileSystem::renameFile, for two names of the folder (no "/" in them).
    virtual AppError rename(const QByteArray &name, const QByteArray &newName) = 0;
};
