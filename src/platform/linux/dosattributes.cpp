#include "platform/linux/dosattributes.h"
