// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "features/rename/batchpreview.h"

#include <QPointer>

#include <functional>
#include <future>

class Clock;
class FileSystem;
class MainWindowControls;
class QTimer;
class QWidget;
class Renaming;

// The whole-batch preview (previewBatch): opens "Aperçu du lot" for the change last run, keeps
// it in step with the panel, the modes and the selection while it is open, and runs exactly the
// batch it shows.
class BatchPreviewing
{
public:
    BatchPreviewing(MainWindowControls &ui, const FileSystem &fileSystem, const Clock &clock,
                    Renaming &renaming, QWidget *window);
    ~BatchPreviewing();

    void previewBatch();
    // The window while it is open.
    BatchPreview *batchPreview() const { return m_preview; }
    // Plans the batch of the chosen change again and shows what its run will do.
    void refresh();

    // Called after Appliquer ran its batch (the undo entries now name it).
    void setAfterRun(std::function<void()> afterRun) { m_afterRun = std::move(afterRun); }

private:
    void apply();
    void followChanges();

    MainWindowControls &m_ui;
    const FileSystem &m_fileSystem;
    const Clock &m_clock;
    Renaming &m_renaming;
    QWidget *m_window;
    QPointer<BatchPreview> m_preview;
    QPointer<QTimer> m_refreshTimer;
    std::future<void> m_unloading; // frees the batch shown before the last plan
    bool m_running = false;
    std::function<void()> m_afterRun;
};
