#pragma once

class Browsing;
class Dialogs;
class Form1Ui;
class MainMenus;
struct StateRecord;

// cach: shows or hides hidden and system files; the menu's check mark records the state and
// the toolbar's "cache" button always agrees with it.
class HiddenFilesDisplay
{
public:
    HiddenFilesDisplay(Form1Ui &ui, MainMenus &menus, StateRecord &state, Dialogs &dialogs,
                       Browsing &browsing);

    bool isOn() const;
    void cach();

private:
    Form1Ui &m_ui;
    MainMenus &m_menus;
    StateRecord &m_state;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
};
