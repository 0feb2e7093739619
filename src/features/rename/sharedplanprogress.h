// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/renamebatch.h"

#include <functional>
#include <mutex>

// A batch planned by two threads, each over its own half: tells the rows planned so far from the
// first without a gap, as one thread planning them all would.
class SharedPlanProgress
{
public:
    using Told = std::function<void(const RenameRow *rows, qsizetype count)>;

    SharedPlanProgress(const RenameRow *rows, qsizetype secondStart, Told told)
        : m_rows(rows), m_secondStart(secondStart), m_told(std::move(told))
    {
    }
    // `done` rows of the half that starts at `start` are planned.
    void planned(qsizetype start, qsizetype done)
    {
        if (!m_told)
            return;
        const std::lock_guard lock(m_mutex);
        (start == 0 ? m_firstDone : m_secondDone) = done;
        const qsizetype prefix =
            m_firstDone < m_secondStart ? m_firstDone : m_secondStart + m_secondDone;
        if (prefix > m_toldSoFar) {
            m_toldSoFar = prefix;
            m_told(m_rows, prefix);
        }
    }

private:
    std::mutex m_mutex;
    const RenameRow *m_rows;
    qsizetype m_secondStart;
    Told m_told;
    qsizetype m_firstDone = 0;
    qsizetype m_secondDone = 0;
    qsizetype m_toldSoFar = 0;
};
