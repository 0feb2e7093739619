// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/browse/hiddenfilesdisplay.h"

#include "core/common/apperror.h"
#include "widgets/browsing.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/mainmenus.h"
#include "widgets/maintoolbar.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/waitcursor.h"
#include "widgets/windowstate.h"

#include <QAction>

HiddenFilesDisplay::HiddenFilesDisplay(MainWindowControls &ui, MainMenus &menus, WindowState &state,
                                       Dialogs &dialogs, Browsing &browsing)
    : m_ui(ui), m_menus(menus), m_state(state), m_dialogs(dialogs), m_browsing(browsing)
{
}

bool HiddenFilesDisplay::isOn() const
{
    // The menu action's check mark is the only record of the setting; the toolbar button is set to
    // follow it.
    return m_menus.action(QStringLiteral("caché"))->isChecked();
}

void HiddenFilesDisplay::toggleHiddenFiles()
{
    WaitCursor wait;
    m_state.visitIndex = 0;
    m_browsing.clearDetails(true, false);
    // The new state is read from the check mark before the mark is changed.
    const bool on = !isOn();
    m_menus.action(QStringLiteral("caché"))->setChecked(on);
    m_ui.toolbar->setButtonPressed(QStringLiteral("cache"), on);
    // A failure to read the folder is the file list's to report: it reads the same folder.
    m_ui.folderTree->setShowHidden(on);
    // Hidden files and system files are switched together, both following the one setting.
    const AppError error =
        m_browsing.totalsAfterReading(m_ui.fileList->setShowHiddenAndSystem(on, on));
    // The wait cursor is restored before any error box, so it does not stay over the dialog.
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}
