// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// Pure rules of the folder commands.
namespace FolderRules {

// The folders a move or a delete refuses: the root, its system folders and the user's home
// folder (left out when empty).
QList<QByteArray> protectedFolders(const QByteArray &home);
// Compared exactly: no case folding, no prefix match, no trailing "/" ignored.
bool isProtected(const QByteArray &path, const QByteArray &home);

// Leading and trailing spaces removed, nothing else; a text that is already a whole path
// (beginning with "/") is kept as it stands.
QByteArray trimSpaces(const QByteArray &text);

// The folder one level up; the root stays where it is.
QByteArray parentFolder(const QByteArray &path);

} // namespace FolderRules
