// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filesystem.h"

#include "core/common/errorcatalogue.h"
#include "core/rename/volumenaming.h"

FileSystem::~FileSystem() = default;

FolderTable FileSystem::listFileTable(const QByteArray &folder) const
{
    // Reads the folder once through listFiles; only its files are packed into a FileTable, while
    // the subfolders and the error are moved over unchanged.
    FolderListing listing = listFiles(folder);
    return {FileTable::fromList(listing.files), std::move(listing.subfolders),
            std::move(listing.error)};
}

AppError FileSystem::errorFromErrno(int errnum)
{
    return ErrorCatalogue::fromErrno(errnum);
}

// The folder is ignored here: a default VolumeNaming is the most permissive rule set, kept unless
// a subclass overrides it.
VolumeNaming FileSystem::volumeNaming(const QByteArray &) const
{
    return {};
}

QList<std::optional<EntryState>> FileSystem::entryTimesIn(const QByteArray &folder,
                                                          const QList<QByteArray> &names) const
{
    // A slash is added only when missing, so both "/a" and "/a/" give "/a/name", and "/" stays
    // "/".
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    QList<std::optional<EntryState>> states;
    states.reserve(names.size());
    for (const QByteArray &name : names) {
        EntryState state;
        // An AppError tests true on failure; an unreadable entry gets std::nullopt, so the list
        // keeps one slot per name, in order.
        if (entryTimes(prefix + name, &state))
            states.append(std::nullopt);
        else
            states.append(state);
    }
    return states;
}
