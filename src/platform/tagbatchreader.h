// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/tagcache.h"
#include "platform/tagreader.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

// Reads into `cache` the tags of every file of `paths` that it does not hold yet (or that
// changed since), and the stamp of each (an empty request reads only that), on `threads` threads at
// once, until done or `cancel` is set. `progress`, when given, is called from the reading threads
// with the number of files done so far, every so many files and once at the end. Returns that
// number.
qsizetype readTagsInto(TagCache &cache, const TagReader &reader, const QList<QByteArray> &paths,
                       const TagRequest &request, int threads, const std::atomic<bool> &cancel,
                       const std::function<void(qsizetype done)> &progress = {});

// The same off the caller's thread, for the window: progress() and finished() arrive in the
// thread this object lives in. A new start() cancels the run before it; so does the destructor.
class TagBatchReader : public QObject
{
    Q_OBJECT
public:
    TagBatchReader(const TagReader &reader, TagCache &cache, QObject *parent = nullptr);
    ~TagBatchReader() override;

    void start(const QList<QByteArray> &paths, const TagRequest &request);
    // Stops the run after the files being read; finished(false) follows.
    void cancel();
    bool isRunning() const { return m_running; }

    // Both cores (at least one, at most eight).
    static int defaultThreads();

Q_SIGNALS:
    void progress(qsizetype done, qsizetype total);
    // `complete`: every file was read (or found in the cache).
    void finished(bool complete);

private:
    void stopAndWait();

    const TagReader &m_reader;
    TagCache &m_cache;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
    quint64 m_generation = 0;
};
