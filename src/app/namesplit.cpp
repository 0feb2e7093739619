#include "app/namesplit.h"
