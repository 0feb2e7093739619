// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/foldernaming.h"
#include "core/rename/nametemplate.h"
#include "core/rename/volumenaming.h"
#include "features/rename/advancedrename.h"
#include "platform/tagcache.h"

#include <QPointer>

#include <functional>
#include <future>
#include <memory>

class Dialogs;
class FileSystem;
class MainWindowControls;
class PlannedRowsHandOver;
class QTimer;
class QWidget;
class Renaming;
class TagBatchReader;
class TagReader;
struct WindowState;

// "Renommage avancé" (advancedRename): opens the window on the selected files, reads their tags
// once off the window's thread, plans the batch again after every change of the boxes, and runs
// exactly the batch it shows.
class AdvancedRenaming
{
public:
    AdvancedRenaming(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
                     Dialogs &dialogs, Renaming &renaming, QWidget *window);
    ~AdvancedRenaming();

    // The reader of photo and music tags; without one, no file has any.
    void setTagReader(const TagReader *reader);
    // Told after each run, as the commands of the window are (the undo entries follow it).
    void setAfterRun(std::function<void()> afterRun) { m_afterRun = std::move(afterRun); }

    void advancedRename();
    // The window while it is open.
    AdvancedRename *window() const { return m_dialog; }
    // Plans the batch of the boxes again and shows what its run will do.
    void refresh();
    // True while tags are being read.
    bool isReading() const { return m_reading; }

private:
    void loadSelection();
    void readTags(const TagRequest &request);
    void tagsRead(bool complete);
    RenameBatch plan(const TemplateRename &rename, PlannedRowsHandOver &handOver) const;
    void apply();
    void rememberTemplates();

    MainWindowControls &m_ui;
    WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Renaming &m_renaming;
    QWidget *m_window;
    QPointer<AdvancedRename> m_dialog;
    QPointer<QTimer> m_refreshTimer;
    TagCache m_cache;
    std::unique_ptr<TagBatchReader> m_reader;
    // The files of the open window, in list order, as the templates read them.
    QByteArray m_folder;
    QString m_folderName;
    VolumeNaming m_volume;
    QList<QByteArray> m_paths;
    QList<TemplateFile> m_files;
    std::shared_future<FolderNaming> m_folderNaming;
    TagRequest m_read;             // what the cache holds of every file of the window
    std::future<void> m_unloading; // frees the batch shown before the last plan
    bool m_reading = false;
    bool m_running = false;
    std::function<void()> m_afterRun;
};
