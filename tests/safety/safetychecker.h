// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "safety/safetysnapshot.h"

#include <QSet>
#include <QStringList>

// What one command was allowed to do, as the checker judges it.
struct BatchScope
{
    QList<QByteArray> folders;  // the shown folder and the picked destination
    bool recursive = false;     // folder commands reach the whole trees, file commands one level
    QByteArray destination;     // the picked folder files move or are copied into
    bool copies = false;        // a second instance may stay there
    QSet<QByteArray> deletable; // paths the user asked to delete (or a copy to replace)
    QSet<QByteArray> attributeFree; // fingerprints whose attributes were asked to change
    QByteArray bareVolume;          // a volume that keeps no extended attributes
    QSet<QByteArray> sameFiles;     // the selected files seen elsewhere, free to change with them
    QByteArray hiddenList;          // the folder's ".hidden" the attribute change may write
    QSet<QByteArray> hiddenNames;   // the names it may add there or take away
};

// The data-safety property: every file not asked to be deleted is still found exactly once in
// the folders the command could touch, with its content and its Samba record; copies equal
// their source and stay in the destination; nothing anywhere else changed; a folder's ".hidden"
// changes only by the selected names of an attribute change, or travels whole with its folder.
// Empty when it holds.
QStringList checkBatch(const Snapshot &before, const Snapshot &after, const BatchScope &scope);
