#include "platform/folderrenamer.h"

FolderRenamer::~FolderRenamer() = default;
