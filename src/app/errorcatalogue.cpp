#include "app/errorcatalogue.h"
