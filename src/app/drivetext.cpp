#include "app/drivetext.h"
