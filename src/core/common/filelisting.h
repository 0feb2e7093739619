// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/filepattern.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One file of a folder as the file list holds it.
struct ListedFile
{
    QByteArray name;        // the name's bytes as stored on disk
    QString displayName;    // the name shown (UTF-8; invalid bytes shown as replacement chars)
    qint64 size = -1;       // length in bytes; -1 when it could not be read
    int sizeErrno = 0;      // errno of the failed size read, 0 otherwise
    quint32 attributes = 0; // attribute word (1, 2, 4, 32 ...)
};
Q_DECLARE_TYPEINFO(ListedFile, Q_RELOCATABLE_TYPE);

// Keeps the files the list shows (matching the pattern; hidden and system files only when
// asked for) and sorts them in natural, case-insensitive order (ties by raw bytes).
QList<ListedFile> filterAndSort(QList<ListedFile> files, const FilePattern &pattern,
                                bool showHidden, bool showSystem);
