// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/packednames.h"

// The folder of a change run as the run will meet it.
struct FolderNaming
{
    // Every entry of the folder now (files, folders, links, hidden ones), as stored on disk.
    PackedNames names;
    // Names that differ only in case name one entry (FAT, exFAT, a case-folding folder). Unicode
    // case folding only: two normalisation forms of a name stay two names.
    bool caseInsensitive = false;
    int nameMax = 255; // the longest name the file system takes, in bytes
};
