#include "platform/filesystem.h"

#include "app/errorcatalogue.h"

#include <cstring>

FileSystem::~FileSystem() = default;

AppError FileSystem::errorFromErrno(int errnum)
{
    return ErrorCatalogue::fromErrno(errnum, QString::fromLocal8Bit(std::strerror(errnum)));
}
