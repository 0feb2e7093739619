#include "app/filelisting.h"
