// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filesystem.h"

#include "core/common/errorcatalogue.h"
#include "core/rename/volumenaming.h"

FileSystem::~FileSystem() = default;

AppError FileSystem::errorFromErrno(int errnum)
{
    return ErrorCatalogue::fromErrno(errnum);
}

VolumeNaming FileSystem::volumeNaming(const QByteArray &) const
{
    return {};
}
