#include "app/apperror.h"
