#include "app/filepattern.h"
