// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tagreader.h"

TagReader::~TagReader() = default;
