#include "app/twips.h"
