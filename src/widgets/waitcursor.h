// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hourglass pointer for the lifetime of the object; restore() ends it early (before a
// message box, so the user is not shown a busy pointer over a question).
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    void restore();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_active = true;
};
