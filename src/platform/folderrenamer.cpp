// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folderrenamer.h"

// Defined out of line so a std::unique_ptr<FolderRenamer> deletes any subclass fully.
FolderRenamer::~FolderRenamer() = default;
