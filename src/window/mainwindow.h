// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/mainwindowcontrols.h"
#include "widgets/windowstate.h"
#include "window/commandtable.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class AboutBox;
class AttributeChange;
class Browsing;
class Clock;
class Dialogs;
class FileSystem;
class FileTransfers;
class FolderCommands;
class HiddenFilesDisplay;
class MainMenus;
class FolderOperations;
class Registry;
class Renaming;
class BatchPreviewing;
class AdvancedRenaming;
class TagReader;
class Selection;
class TimeChange;
class TimePanel;
class UndoHistory;
class UndoJournal;
class Viewing;

// The main window: its controls, menus and toolbar, the state its procedures share, and the
// command table that ties every command to its procedure.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(const FileSystem &fileSystem, const Clock &clock, Dialogs &dialogs,
               const Registry &registry, UndoJournal *undoJournal = nullptr,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    MainWindowControls &ui() { return m_ui; }
    WindowState &state() { return m_state; }
    MainMenus &menus() { return *m_menus; }
    CommandTable &commands() { return m_commands; }
    Browsing &browsing() { return *m_browsing; }
    Selection &fileSelection() { return *m_selection; }
    HiddenFilesDisplay &hiddenFiles() { return *m_hiddenFiles; }
    // Renaming
    Renaming &renaming() { return *m_renaming; }
    BatchPreviewing &batchPreviewing() { return *m_batchPreviewing; }
    AdvancedRenaming &advancedRenaming() { return *m_advancedRenaming; }
    // The reader of photo and music tags for the name templates, built by main.
    void setTagReader(const TagReader *reader);
    // Times and attributes
    TimePanel &timePanel() { return *m_timePanel; }
    TimeChange &timeChange() { return *m_timeChange; }
    AttributeChange &attributeChange() { return *m_attributeChange; }
    // Copying, moving, deleting
    FolderOperations &folderOperations() { return *m_folderOperations; }
    FileTransfers &fileTransfers() { return *m_fileTransfers; }
    FolderCommands &folderCommands() { return *m_folderCommands; }
    // Viewing, help and About box
    Viewing &viewing() { return *m_viewing; }
    AboutBox &aboutBox() { return *m_aboutBox; }
    // Undo
    UndoHistory &undoHistory() { return *m_undoHistory; }
    // Once the window is shown: the batches a crash cut are offered for undo.
    void checkInterruptedBatches();
    QWidget *client() const { return m_client; }

    // Opens the folder named on the command line, once start-up has shown the usual one; a
    // name that is no folder is refused and the usual one stays.
    void openStartFolder(const QByteArray &folder);

    // How "Quitter" ends the program; tests replace it.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

private:
    void registerProcedures();
    void connectCommands();
    void connectReactions();
    void startUp();
    void fillModeLists();
    void setTimeListsToClock();

    const FileSystem &m_fileSystem;
    const Clock &m_clock;
    Dialogs &m_dialogs;
    QWidget *m_client;
    MainWindowControls m_ui;
    WindowState m_state;
    MainMenus *m_menus;
    CommandTable m_commands;
    std::unique_ptr<Browsing> m_browsing;
    std::unique_ptr<Selection> m_selection;
    std::unique_ptr<HiddenFilesDisplay> m_hiddenFiles;
    // Renaming
    std::unique_ptr<Renaming> m_renaming;
    std::unique_ptr<BatchPreviewing> m_batchPreviewing;
    std::unique_ptr<AdvancedRenaming> m_advancedRenaming;
    // Times and attributes
    TimePanel *m_timePanel;
    std::unique_ptr<TimeChange> m_timeChange;
    std::unique_ptr<AttributeChange> m_attributeChange;
    // Copying, moving, deleting
    std::unique_ptr<FolderOperations> m_folderOperations;
    std::unique_ptr<FileTransfers> m_fileTransfers;
    std::unique_ptr<FolderCommands> m_folderCommands;
    // Viewing, help and About box
    std::unique_ptr<Viewing> m_viewing;
    std::unique_ptr<AboutBox> m_aboutBox;
    // Undo
    std::unique_ptr<UndoHistory> m_undoHistory;
    std::function<void()> m_quit;
    bool m_filterJustChanged = false;
};
