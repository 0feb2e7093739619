// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/renamebatch.h"

#include <condition_variable>
#include <mutex>

// The rows planned so far, handed from the thread that plans them to the one that plays them.
class PlannedRowsHandOver
{
public:
    void publish(const RenameRow *rows, qsizetype count)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_rows = rows;
            m_count = count;
        }
        m_arrived.notify_one();
    }
    void finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_arrived.notify_one();
    }
    // Waits for rows past the first `played`; false once every row is played.
    bool waitPast(qsizetype played, const RenameRow **rows, qsizetype *count)
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(lock, [&] { return m_count > played || m_finished; });
        *rows = m_rows;
        *count = m_count;
        return m_count > played;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    const RenameRow *m_rows = nullptr;
    qsizetype m_count = 0;
    bool m_finished = false;
};
