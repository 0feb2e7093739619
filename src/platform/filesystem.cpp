#include "platform/filesystem.h"

#include "core/common/errorcatalogue.h"

FileSystem::~FileSystem() = default;

AppError FileSystem::errorFromErrno(int errnum)
{
    return ErrorCatalogue::fromErrno(errnum);
}
