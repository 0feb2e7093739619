#include "features/timeattr/timechange.h"

#include "core/timeattr/settime.h"
#include "core/timeattr/timetexts.h"
#include "features/timeattr/timepanel.h"
#include "platform/filesystem.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/waitcursor.h"
#include "widgets/windowstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

TimeChange::TimeChange(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
                       Dialogs &dialogs, const TimePanel &panel)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_panel(panel)
{
}

std::optional<qint64> TimeChange::composeTab(int index, QString *refusedText) const
{
    const TimeEditor &tab = m_ui.timeEditor(index);
    const QString hour = tab.hour->currentText();
    const QString minute = tab.minute->currentText();
    const QString second = tab.second->currentText();
    const std::optional<QTime> time = TimeTexts::timeOfDay(hour, minute, second);
    if (!time) {
        *refusedText = TimeTexts::composedText(m_panel.dateText(index), hour, minute, second);
        return std::nullopt;
    }
    return SetTime::toFileTime(tab.date->date(), *time);
}

void TimeChange::setSelectedTimes()
{
    if (!m_state.anySelected) {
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
    FileList *list = m_ui.fileList;
    const QList<QByteArray> names = list->selectedNamesInOrder();
    // A file that cannot be written (read-only, vanished, refused) keeps its times, silently.
    m_fileSystem.setFileTimesInFolder(m_ui.shownFolder(), names, *times[1], *times[2]);
    m_state.visitIndex = list->count();
}
