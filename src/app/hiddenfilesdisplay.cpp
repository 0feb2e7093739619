#include "app/hiddenfilesdisplay.h"

#include "app/apperror.h"
#include "app/dialogs.h"
#include "app/filelist.h"
#include "app/form1ui.h"
#include "app/mainmenus.h"
#include "app/maintoolbar.h"
#include "app/picturebox.h"
#include "app/staterecord.h"
#include "app/statuspanels.h"
#include "app/waitcursor.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

HiddenFilesDisplay::HiddenFilesDisplay(Form1Ui &ui, MainMenus &menus, StateRecord &state,
                                       Dialogs &dialogs, std::function<AppError()> totaux)
    : m_ui(ui), m_menus(menus), m_state(state), m_dialogs(dialogs), m_totaux(std::move(totaux))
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
    // The selection-details reset, except that Check8 keeps its value.
    m_ui.Check6->setChecked(false);
    for (int panel : {5, 4, 3})
        m_ui.SBar1->setPanelText(panel, QString());
    m_ui.Picture2->clearDrawing();
    for (QLineEdit *box : {m_ui.Text1, m_ui.Text2, m_ui.Text4})
        box->clear();
    for (QCheckBox *box : {m_ui.Check1, m_ui.Check2, m_ui.Check3, m_ui.Check4, m_ui.Check5})
        box->setChecked(false);
    const bool on = !isOn();
    m_menus.action(QStringLiteral("caché"))->setChecked(on);
    m_ui.Toolbar1->setButtonPressed(QStringLiteral("cache"), on);
    AppError error = m_ui.File1->setShowHiddenAndSystem(on, on);
    if (!error)
        error = m_totaux();
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}
