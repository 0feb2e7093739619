#include "platform/linux/mountedvolumes.h"
