#include "app/picturename.h"
