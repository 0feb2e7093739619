// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// A bind of a folder, or a small tmpfs, mounted at a folder for the length of a test and
// unmounted (lazily if still busy) when it goes. Where mounting is refused it is simply not
// mounted.
class TestMount
{
public:
    enum Kind { Bind, Tmpfs };

    // `from` is the folder to bind (unused for a tmpfs).
    TestMount(Kind kind, const QByteArray &at, const QByteArray &from = QByteArray());
    ~TestMount();
    TestMount(const TestMount &) = delete;
    TestMount &operator=(const TestMount &) = delete;

    bool isMounted() const { return m_mounted; }

private:
    QByteArray m_at;
    bool m_mounted = false;
};
