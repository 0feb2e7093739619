#include "app/attributetable.h"
