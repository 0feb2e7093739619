// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tagbatchreader.h"

#include <QMetaObject>

#include <algorithm>
#include <vector>

namespace {

// Often enough for a progress line, seldom enough not to flood the window's events.
constexpr qsizetype ProgressEvery = 64;

// The stamp comes first. An unstampable file is stored with the empty stamp and Unreadable for
// each kind asked. A readable one is read only on a cache miss, and store() merges the result with
// what the entry held.
void readOne(TagCache &cache, const TagReader &reader, const QByteArray &path,
             const TagRequest &request)
{
    FileStamp stamp;
    if (!reader.stamp(path, &stamp)) {
        // Gone or unreadable: kept as such, and asked again next time.
        MediaTags tags;
        tags.photo = request.photo ? TagsRead::Unreadable : TagsRead::NotAsked;
        tags.music = request.music ? TagsRead::Unreadable : TagsRead::NotAsked;
        cache.store(path, FileStamp{}, request, tags);
        return;
    }
    if (cache.find(path, stamp, request))
        return;
    cache.store(path, stamp, request, reader.read(path, request));
}

} // namespace

qsizetype readTagsInto(TagCache &cache, const TagReader &reader, const QList<QByteArray> &paths,
                       const TagRequest &request, int threads, const std::atomic<bool> &cancel,
                       const std::function<void(qsizetype done)> &progress)
{
    cache.reserve(paths.size());
    std::atomic<qsizetype> next{0};
    std::atomic<qsizetype> done{0};
    const auto work = [&] {
        for (;;) {
            // fetch_add hands each index to exactly one thread. An index past the end simply ends
            // that thread's loop.
            const qsizetype index = next.fetch_add(1);
            // Cancel is checked before each file, so files already being read finish. done counts
            // only finished files, so a cancelled run returns less than paths.size().
            if (index >= paths.size() || cancel.load())
                return;
            readOne(cache, reader, paths.at(index), request);
            // count is this file's place in completion order. Progress is reported by whichever
            // thread reaches 64, 128 and so on. Two threads may report out of order.
            const qsizetype count = done.fetch_add(1) + 1;
            if (progress && count % ProgressEvery == 0)
                progress(count);
        }
    };
    // threads is clamped to between 1 and 64, and the calling thread counts as one of them. For
    // example, 4 starts 3 helpers, while 0 or a negative value starts none.
    const int helpers = std::clamp(threads, 1, 64) - 1;
    std::vector<std::thread> pool;
    pool.reserve(helpers);
    for (int i = 0; i < helpers; ++i)
        pool.emplace_back(work);
    work();
    for (std::thread &thread : pool)
        thread.join();
    // This last call comes after every join, so it reports the full count even when that is not a
    // multiple of 64.
    if (progress)
        progress(done.load());
    return done.load();
}

TagBatchReader::TagBatchReader(const TagReader &reader, TagCache &cache, QObject *parent)
    : QObject(parent), m_reader(reader), m_cache(cache)
{
}

TagBatchReader::~TagBatchReader()
{
    stopAndWait();
}

int TagBatchReader::defaultThreads()
{
    // hardware_concurrency() may return 0, which clamps to 1. A result of 16 becomes 8.
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
}

void TagBatchReader::start(const QList<QByteArray> &paths, const TagRequest &request)
{
    // The previous run is cancelled and joined before any state is reset. Its calls still queued
    // then carry an older generation and are dropped.
    stopAndWait();
    m_cancel = false;
    m_running = true;
    const quint64 generation = ++m_generation;
    const qsizetype total = paths.size();
    // Calls that arrive after a newer start() belong to a run nobody waits for any more.
    const auto post = [this, generation](std::function<void()> call) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, call] {
                // This comparison runs in the object's own thread, after the queue delivers the
                // call. A later start() has already raised m_generation by then.
                if (generation == m_generation)
                    call();
            },
            Qt::QueuedConnection);
    };
    // paths and request are captured by value, so the caller's list may change or go away while
    // the thread reads.
    m_thread = std::thread([this, paths, request, total, post] {
        const qsizetype done =
            readTagsInto(m_cache, m_reader, paths, request, defaultThreads(), m_cancel,
                         [this, total, post](qsizetype count) {
                             post([this, count, total] { Q_EMIT progress(count, total); });
                         });
        // A cancel that stops before the last file leaves done below total, and finished(false)
        // follows.
        const bool complete = done == total;
        post([this, complete] {
            m_running = false;
            Q_EMIT finished(complete);
        });
    });
}

void TagBatchReader::cancel()
{
    m_cancel = true;
}

void TagBatchReader::stopAndWait()
{
    // cancel() alone keeps the generation, so the stopped run's finished still arrives later. Here
    // the join also clears m_running at once.
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}
