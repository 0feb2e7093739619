// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/volumequestions.h"

#include <QSet>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// State shared by ask() and every thread it starts. Held through shared_ptr, so a detached thread
// that outlives the VolumeQuestions still locks a live mutex.
struct VolumeQuestions::Shared
{
    std::mutex mutex;
    std::condition_variable answered;
    QSet<QByteArray> pending; // mount points whose question has not returned yet
};

namespace {

// The answers of one call of ask(); kept alive by the threads that outlast it.
struct Round
{
    std::vector<std::optional<VolumeAnswer>> answers;
    // Questions started in this round that have not returned; the wait ends when this reaches 0.
    qsizetype left = 0;
};

} // namespace

VolumeQuestions::VolumeQuestions(std::chrono::milliseconds limit)
    : m_shared(std::make_shared<Shared>()), m_limit(limit)
{
}

QList<std::optional<VolumeAnswer>> VolumeQuestions::ask(const QList<MountToAsk> &mounts,
                                                        const VolumeQuestion &question) const
{
    auto round = std::make_shared<Round>();
    round->answers.resize(size_t(mounts.size()));
    const std::shared_ptr<Shared> shared = m_shared;
    // The lock is held while mounts are started. A thread that finishes early waits on this mutex
    // before writing its answer or touching pending.
    std::unique_lock lock(shared->mutex);
    for (qsizetype i = 0; i < mounts.size(); ++i) {
        const MountToAsk mount = mounts.at(i);
        // A mount still pending from an earlier round is not asked again. Its answer stays
        // nullopt, and it is not counted in left.
        if (shared->pending.contains(mount.mountPoint))
            continue;
        shared->pending.insert(mount.mountPoint);
        ++round->left;
        // Captures shared and round by value, so both stay alive for as long as the thread runs.
        auto work = [shared, round, i, mount, question] {
            const VolumeAnswer answer = question(mount);
            const std::lock_guard guard(shared->mutex);
            round->answers[size_t(i)] = answer;
            --round->left;
            shared->pending.remove(mount.mountPoint);
            shared->answered.notify_all();
        };
        try {
            std::thread(work).detach();
        } catch (const std::system_error &) {
            // No thread to be had: asked here, with no time limit.
            lock.unlock();
            // Unlocked first, because work takes the same mutex itself.
            work();
            lock.lock();
        }
    }
    // Waits at most m_limit. With 3 mounts, one hung, and a 500 ms limit, the result after 500 ms
    // holds two answers and one nullopt. A late answer still lands in round, but not in the
    // returned copy.
    shared->answered.wait_for(lock, m_limit, [&] { return round->left == 0; });
    return QList<std::optional<VolumeAnswer>>(round->answers.begin(), round->answers.end());
}
