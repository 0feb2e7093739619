#include "platform/linux/linuxfilesystem.h"
