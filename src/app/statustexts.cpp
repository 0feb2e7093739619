#include "app/statustexts.h"
