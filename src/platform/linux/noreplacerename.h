// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Renames without ever replacing an existing file, the one way files are renamed or moved
// within a file system here.
namespace NoReplaceRename {

// Renames `from` to `to`: 0 on success, else the errno (EEXIST when `to` is taken, EXDEV across
// file systems). Where the file system lacks the no-replace flag, a hard link and an unlink do
// the same; where it has no hard links either (or `from` is a folder), the target is checked
// absent before a plain rename. A change of case alone on a case-insensitive file system (where
// `to` names the same file) goes through a unique temporary name in the same folder.
int rename(const char *from, const char *to);

// The same with `from` and `to` relative to the folder open as `dirFd` (or AT_FDCWD).
int renameAt(int dirFd, const char *from, const char *to);

} // namespace NoReplaceRename
