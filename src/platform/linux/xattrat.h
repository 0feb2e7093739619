// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>

// User attributes of a file named relative to a folder's descriptor (Linux 6.13 and later),
// which spares the walk of the folder's path on every file of a large folder. Follows a final
// symbolic link, as getxattr and setxattr do. Each call returns what its path form returns,
// errno set alike.
namespace XattrAt {

// False when the kernel (or a filter of system calls) lacks these calls: use the path forms.
bool available();

ssize_t get(int dirFd, const char *name, const char *attribute, void *value, size_t size,
            int atFlags = 0);
int set(int dirFd, const char *name, const char *attribute, const void *value, size_t size,
        int atFlags = 0);
int remove(int dirFd, const char *name, const char *attribute, int atFlags = 0);

} // namespace XattrAt
