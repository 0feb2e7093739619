#include "app/pathjoin.h"
