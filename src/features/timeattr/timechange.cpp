// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/timeattr/timechange.h"

#include "core/common/errorcatalogue.h"
#include "core/common/pathjoin.h"
#include "core/timeattr/settime.h"
#include "core/timeattr/timetexts.h"
#include "features/timeattr/timepanel.h"
#include "platform/filesystem.h"
#include "platform/undojournal.h"
#include "widgets/dialogs.h"
#include "widgets/filelist.h"
#include "widgets/mainwindowcontrols.h"
#include "widgets/statuspanels.h"
#include "widgets/undorecording.h"
#include "widgets/waitcursor.h"
#include "widgets/windowstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTimeZone>

#include <cerrno>

TimeChange::TimeChange(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
                       Dialogs &dialogs, const TimePanel &panel, UndoJournal *undoJournal)
    : m_ui(ui), m_state(state), m_fileSystem(fileSystem), m_dialogs(dialogs), m_panel(panel),
      m_undoJournal(undoJournal)
{
}

std::optional<qint64> TimeChange::composeTab(int index, const QTimeZone &zone,
                                             QString *refusedText) const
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
    return SetTime::toFileTime(tab.date->date(), *time, zone);
}

void TimeChange::setSelectedTimes()
{
    if (!m_state.anySelected) {
        m_dialogs.refuse(QStringLiteral("Selectionner un fichier !"));
        return;
    }
    // The sources cannot change during the run (no event is taken), so the times are the same
    // for every file: composed once. Linux has no call that writes a creation time, so the
    // creation tab is not read and cannot stop the run.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    std::optional<qint64> times[3];
    for (int index = 1; index < 3; ++index) {
        QString refused;
        times[index] = composeTab(index, zone, &refused);
        if (!times[index]) {
            m_dialogs.refuse(QStringLiteral("Date ou heure incorrecte : ") + refused);
            return;
        }
    }
    FileList *list = m_ui.fileList;
    const QList<QByteArray> names = list->selectedNamesInOrder();
    TimesWritten run;
    BatchRecorder recorder;
    if (!journalTimes(names, *times[1], *times[2], &recorder))
        return;
    {
        WaitCursor wait;
        // A file that cannot be written (read-only, vanished, refused) keeps its times without
        // a message; the status bar counts them.
        run = m_fileSystem.setFileTimesInFolder(m_ui.shownFolder(), names, *times[1], *times[2]);
        recorder.closeAll();
        m_state.visitIndex = list->count();
        showKeptTimes(run.refused);
    }
    if (!run.unkept.isEmpty())
        m_dialogs.reportError(AppError(
            ErrorCatalogue::fromErrno(EOVERFLOW).code(),
            TimeTexts::unkeptText(QString::fromUtf8(run.unkept), run.earliest, run.latest, zone)));
}

bool TimeChange::journalTimes(const QList<QByteArray> &names, qint64 lastAccess, qint64 lastWrite,
                              BatchRecorder *recorder)
{
    if (!m_undoJournal)
        return true;
    const QByteArray folder = withTrailingSeparator(m_ui.shownFolder());
    // The times the command gives, in whole seconds; a file that keeps its own is left alone
    // by the undo, as the disk shows it unchanged.
    const QByteArray given = EntryTimes{lastAccess, 0, lastWrite, 0}.encoded();
    QList<JournalStep> steps;
    steps.reserve(names.size());
    const QString op = QStringLiteral("times");
    const QList<std::optional<EntryState>> before = m_fileSystem.entryTimesIn(folder, names);
    for (qsizetype i = 0; i < names.size(); ++i)
        if (before.at(i))
            steps.append({op, folder, before.at(i)->times.encoded(), names.at(i)});
    return UndoRecording::start(m_undoJournal, m_dialogs, QStringLiteral("setSelectedTimes"), steps,
                                recorder, QString(), QString(), given);
}

void TimeChange::showKeptTimes(qint64 refused)
{
    // Panel 5, which the run leaves alone otherwise (it holds the one selected file's last
    // write time), tells how many files were left as they were; a later full run takes the
    // count away. Its date is not read again: following a link would touch its access time.
    StatusPanels *bar = m_ui.statusBar;
    if (refused > 0) {
        m_shownCount = TimeTexts::unchangedText(refused);
        bar->setPanelText(5, m_shownCount);
    } else if (!m_shownCount.isEmpty() && bar->panelText(5) == m_shownCount) {
        bar->setPanelText(5, QString());
    }
}
