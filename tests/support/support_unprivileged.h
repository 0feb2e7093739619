// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <sys/types.h>

// The unprivileged user "nobody": root can read any folder, so a refusal the user meets is
// only seen by a process running as this user.
constexpr uid_t NobodyId = 65534;

// Runs `work` in a forked child that has dropped root for nobody; the child's exit code is what
// `work` returns (0 to 253). Returns -1 when the child could not run or did not exit by itself.
int runAsNobody(const std::function<int()> &work);
