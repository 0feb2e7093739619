#include "app/previewplacement.h"
