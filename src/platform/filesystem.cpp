#include "platform/filesystem.h"

FileSystem::~FileSystem() = default;
