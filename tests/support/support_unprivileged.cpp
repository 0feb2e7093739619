// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/support_unprivileged.h"

#include <cstdio>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

int runAsNobody(const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Supplementary groups go first and the group before the user, because after setuid drops
        // root a setgid would be refused. 254 marks a failed drop.
        if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
            ::_exit(254);
        const int code = work();
        std::fflush(stderr);
        // No exit handlers: they belong to the parent.
        ::_exit(code < 0 || code > 253 ? 253 : code);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
