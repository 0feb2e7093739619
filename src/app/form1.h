#pragma once

#include "app/commandtable.h"
#include "app/form1ui.h"
#include "app/staterecord.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class Browsing;
class Clock;
class Dialogs;
class FileSystem;
class HiddenFilesDisplay;
class MainMenus;
class Selection;
// --- Renaming ---
class Renaming;
// --- Times and attributes ---
// --- Copying, moving, deleting ---
// --- Viewing, help and About box ---

// The main window: its controls, menus and toolbar, the state its procedures share, and the
// command table that ties every command to its procedure.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    Form1(const FileSystem &fileSystem, const Clock &clock, Dialogs &dialogs,
          QWidget *parent = nullptr);
    ~Form1() override;

    Form1Ui &ui() { return m_ui; }
    StateRecord &state() { return m_state; }
    MainMenus &menus() { return *m_menus; }
    CommandTable &commands() { return m_commands; }
    Browsing &browsing() { return *m_browsing; }
    Selection &selection() { return *m_selection; }
    HiddenFilesDisplay &hiddenFiles() { return *m_hiddenFiles; }
    // --- Renaming ---
    Renaming &renaming() { return *m_renaming; }
    // --- Times and attributes ---
    // --- Copying, moving, deleting ---
    // --- Viewing, help and About box ---
    QWidget *client() const { return m_client; }

    // How "Quitter" ends the program; tests replace it.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

private:
    void connectCommands();
    void connectReactions();
    void startUp();
    void fillModeLists();
    void setTimeListsToClock();

    const FileSystem &m_fileSystem;
    const Clock &m_clock;
    Dialogs &m_dialogs;
    QWidget *m_client;
    Form1Ui m_ui;
    StateRecord m_state;
    MainMenus *m_menus;
    CommandTable m_commands;
    std::unique_ptr<Browsing> m_browsing;
    std::unique_ptr<Selection> m_selection;
    std::unique_ptr<HiddenFilesDisplay> m_hiddenFiles;
    // --- Renaming ---
    std::unique_ptr<Renaming> m_renaming;
    // --- Times and attributes ---
    // --- Copying, moving, deleting ---
    // --- Viewing, help and About box ---
    std::function<void()> m_quit;
    bool m_filterJustChanged = false;
};
