// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/fileoperations.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Dialogs;
class FileSystem;

// The folder picker and the one-path folder operations that the folder commands hand their
// work to: each shows a progress window with a Cancel button, the messages the shell would
// have shown, and returns a result number of OperationResult.
class FolderOperations
{
public:
    enum FunctionCode { FoMove = 1, FoCopy = 2 };

    FolderOperations(const FileSystem &fileSystem, Dialogs &dialogs);

    // A folder-only picker titled "Selectionnez un répertoire"; no value when cancelled.
    std::optional<QByteArray> pickFolder(const QByteArray &startFolder);

    // True for a folder where a volume or a bind is mounted.
    bool isMountPoint(const QByteArray &path) const;

    // Asks the second confirmation, then deletes; shows only the operation's own errors.
    int deleteTree(const QByteArray &path);
    // Copies or moves `source` into `destination`; a failure is followed by "ERREUR N° ".
    int runTreeOperation(const QByteArray &source, const QByteArray &destination, int functionCode);
    int moveTree(const QByteArray &source, const QByteArray &destination);
    int copyTree(const QByteArray &source, const QByteArray &destination);
    // Undo: the digest of a folder and all in it; empty when it cannot be read.
    QByteArray fingerprintOf(const QByteArray &folder) const;

private:
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
};
