#include "platform/filesystem.h"

#include "app/errorcatalogue.h"

FileSystem::~FileSystem() = default;

AppError FileSystem::errorFromErrno(int errnum)
{
    return ErrorCatalogue::fromErrno(errnum);
}
