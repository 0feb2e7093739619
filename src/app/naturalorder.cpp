#include "app/naturalorder.h"
