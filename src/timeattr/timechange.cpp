#include "timeattr/timechange.h"

#include "app/dialogs.h"
#include "app/filelist.h"
#include "app/form1ui.h"
#include "app/staterecord.h"
#include "app/waitcursor.h"
#include "platform/filesystem.h"
#include "timeattr/settime.h"
#include "timeattr/timepanel.h"
#include "timeattr/timetexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

TimeChange::TimeChange(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem,
                       Dialogs &dialogs, const TimePanel &panel)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_panel(panel)
{
}

std::optional<qint64> TimeChange::composeTab(int index, QString *refusedText) const
{
    const TimePanel::Tab tab = m_panel.tab(index);
    const QString hour = tab.hour->currentText();
    const QString minute = tab.minute->currentText();
    const QString second = tab.second->currentText();
    const std::optional<QTime> time = TimeTexts::timeOfDay(hour, minute, second);
    if (!time) {
        *refusedText = TimeTexts::composedText(m_panel.dateText(index), hour, minute, second);
        return std::nullopt;
    }
    return SetTime::convheure(tab.date->date(), *time);
}

void TimeChange::heure()
{
    if (!m_ui.Check6->isChecked()) {
        m_dialogs.refuse(QStringLiteral("Selectionner un fichier !"));
        return;
    }
    // The sources cannot change during the run (no event is taken), so the three times are
    // the same for every file: composed once. The creation time is checked like the others,
    // but Linux has no call that writes it.
    std::optional<qint64> times[3];
    for (int index = 0; index < 3; ++index) {
        QString refused;
        times[index] = composeTab(index, &refused);
        if (!times[index]) {
            m_dialogs.refuse(QStringLiteral("Date ou heure incorrecte : ") + refused);
            return;
        }
    }
    WaitCursor wait;
    FileList *list = m_ui.File1;
    const QList<QByteArray> names = list->selectedNamesInOrder();
    // A file that cannot be written (read-only, vanished, refused) keeps its times, silently.
    m_fileSystem.setFileTimesInFolder(m_ui.shownFolder(), names, *times[1], *times[2]);
    m_state.compteur = list->count();
}
