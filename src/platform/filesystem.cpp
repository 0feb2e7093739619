// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filesystem.h"

#include "core/common/errorcatalogue.h"

FileSystem::~FileSystem() = default;

AppError FileSystem::errorFromErrno(int errnum)
{
    return ErrorCatalogue::fromErrno(errnum);
}

QList<std::optional<EntryState>> FileSystem::entryTimesIn(const QByteArray &folder,
                                                          const QList<QByteArray> &names) const
{
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    QList<std::optional<EntryState>> states;
    states.reserve(names.size());
    for (const QByteArray &name : names) {
        EntryState state;
        if (entryTimes(prefix + name, &state))
            states.append(std::nullopt);
        else
            states.append(state);
    }
    return states;
}
