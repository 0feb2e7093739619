/*
 * Toggles whether File1 lists hidden and system files, keeping the menu's check mark and the
 * toolbar's cache button in step. cach clears the details, flips the state read from the menu
 * action, relists through Browsing and reports any error only after the wait cursor is restored.
 */
#include "app/hiddenfilesdisplay.h"

#include "app/apperror.h"
#include "app/browsing.h"
#include "app/dialogs.h"
#include "app/filelist.h"
#include "app/form1ui.h"
#include "app/mainmenus.h"
#include "app/maintoolbar.h"
#include "app/staterecord.h"
#include "app/waitcursor.h"

#include <QAction>

HiddenFilesDisplay::HiddenFilesDisplay(Form1Ui &ui, MainMenus &menus, StateRecord &state,
                                       Dialogs &dialogs, Browsing &browsing)
    : m_ui(ui), m_menus(menus), m_state(state), m_dialogs(dialogs), m_browsing(browsing)
{
}

bool HiddenFilesDisplay::isOn() const
{
    return m_menus.action(QStringLiteral("caché"))->isChecked();
}

void HiddenFilesDisplay::cach()
{
    WaitCursor wait;
    m_state.compteur = 0;
    m_browsing.clearDetails(true, false);
    // The new state is the opposite of the menu's current check mark.
    const bool on = !isOn();
    m_menus.action(QStringLiteral("caché"))->setChecked(on);
    m_ui.Toolbar1->setButtonPressed(QStringLiteral("cache"), on);
    const AppError error =
        m_browsing.totalsAfterReading(m_ui.File1->setShowHiddenAndSystem(on, on));
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}
