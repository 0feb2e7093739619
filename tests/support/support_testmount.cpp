// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/support_testmount.h"

#include <sys/mount.h>

// A failed mount only leaves m_mounted false; the caller reads isMounted and decides.
TestMount::TestMount(Kind kind, const QByteArray &at, const QByteArray &from) : m_at(at)
{
    // Success means mount returned 0. A tmpfs is capped at 8 MiB and ignores `from`.
    m_mounted = kind == Bind
                    ? ::mount(from.constData(), at.constData(), nullptr, MS_BIND, nullptr) == 0
                    : ::mount("tmpfs", at.constData(), "tmpfs", 0, "size=8m") == 0;
}

TestMount::~TestMount()
{
    // A plain unmount is tried first. Only if it fails is the mount detached lazily.
    if (m_mounted && ::umount2(m_at.constData(), 0) != 0)
        ::umount2(m_at.constData(), MNT_DETACH);
}
