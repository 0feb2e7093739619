// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// True when a name qualifies for the picture preview: its last three characters, in lower
// case, are "bmp", "gif", "jpg" or "jpe", or its last four are "jpeg" (no dot needed).
bool isPreviewPictureName(const QString &name);
