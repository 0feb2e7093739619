#include "app/modelists.h"
