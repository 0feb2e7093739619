// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Browsing;
class Dialogs;
class MainWindowControls;
class MainMenus;
struct WindowState;

// toggleHiddenFiles: shows or hides hidden and system files, and hidden folders in the folder
// list; the menu's check mark records the state and the toolbar's "cache" button always agrees
// with it.
class HiddenFilesDisplay
{
public:
    HiddenFilesDisplay(MainWindowControls &ui, MainMenus &menus, WindowState &state,
                       Dialogs &dialogs, Browsing &browsing);

    bool isOn() const;
    void toggleHiddenFiles();

private:
    MainWindowControls &m_ui;
    MainMenus &m_menus;
    WindowState &m_state;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
};
