// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/xattrat.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

// The C library may not know these calls yet; their numbers are shared by the architectures
// of the common table.
#if !defined(SYS_setxattrat) && (defined(__x86_64__) || defined(__aarch64__))
#define SYS_setxattrat 463
#define SYS_getxattrat 464
#define SYS_removexattrat 466
#endif

namespace {

// The argument block the *xattrat calls take: the value buffer's address widened to 64 bits, its
// size, and flags, always 0 here.
struct XattrArgs
{
    std::uint64_t value;
    std::uint32_t size;
    std::uint32_t flags;
};

#ifdef SYS_getxattrat
ssize_t getAt(int dirFd, const char *name, const char *attribute, void *value, size_t size,
              int atFlags)
{
    // The pointer goes through uintptr_t, so the kernel reads the same 64-bit field whatever the
    // pointer width.
    XattrArgs args{std::uint64_t(reinterpret_cast<std::uintptr_t>(value)), std::uint32_t(size), 0};
    // The final argument, sizeof args, tells the kernel how large the argument block is.
    return ::syscall(SYS_getxattrat, dirFd, name, atFlags, attribute, &args, sizeof args);
}
#endif

// Reads an attribute of "/" into a one-byte buffer. Success, or any error other than ENOSYS and
// EPERM (such as a missing attribute or too small a buffer), shows the call exists.
bool probe()
{
#ifdef SYS_getxattrat
    char value[1];
    if (getAt(AT_FDCWD, "/", "user.kalmero-probe", value, sizeof value, 0) >= 0)
        return true;
    // A filter of system calls may answer EPERM for a call it does not know.
    return errno != ENOSYS && errno != EPERM;
#else
    // Without a call number, the calls are never available.
    return false;
#endif
}

} // namespace

namespace XattrAt {

bool available()
{
    // Probed on the first call only; the static's initialization runs once, even across threads.
    static const bool supported = probe();
    return supported;
}

#ifdef SYS_getxattrat
ssize_t get(int dirFd, const char *name, const char *attribute, void *value, size_t size,
            int atFlags)
{
    return getAt(dirFd, name, attribute, value, size, atFlags);
}

int set(int dirFd, const char *name, const char *attribute, const void *value, size_t size,
        int atFlags)
{
    const XattrArgs args{std::uint64_t(reinterpret_cast<std::uintptr_t>(value)),
                         std::uint32_t(size), 0};
    return int(::syscall(SYS_setxattrat, dirFd, name, atFlags, attribute, &args, sizeof args));
}

int remove(int dirFd, const char *name, const char *attribute, int atFlags)
{
    // Unlike get and set, remove passes no argument block.
    return int(::syscall(SYS_removexattrat, dirFd, name, atFlags, attribute));
}
#else
ssize_t get(int, const char *, const char *, void *, size_t, int)
{
    // Each stub fails as an unknown call would, so a caller falls back to the path forms.
    errno = ENOSYS;
    return -1;
}

int set(int, const char *, const char *, const void *, size_t, int)
{
    errno = ENOSYS;
    return -1;
}

int remove(int, const char *, const char *, int)
{
    errno = ENOSYS;
    return -1;
}
#endif

} // namespace XattrAt
