// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class BatchRecorder;
class Dialogs;
class UndoJournal;
class FileSystem;
class MainWindowControls;
class QTimeZone;
class TimePanel;
struct WindowState;

// setSelectedTimes: writes the last access and last write times prepared in the "Heure et date"
// panel into every selected file (Linux has no call that sets a creation time).
class TimeChange
{
public:
    TimeChange(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
               Dialogs &dialogs, const TimePanel &panel, UndoJournal *undoJournal = nullptr);

    void setSelectedTimes();

private:
    // Undo: each file's times before the change, and those it will have, on disk before the
    // first change. False when the user would rather not change them without a journal.
    bool journalTimes(const QList<QByteArray> &names, qint64 lastAccess, qint64 lastWrite,
                      BatchRecorder *recorder);
    // The file time of one tab; without a value, the composed text that was refused.
    std::optional<qint64> composeTab(int index, const QTimeZone &zone, QString *refusedText) const;
    // Panel 5 after a run: how many files kept their times.
    void showKeptTimes(qint64 refused);

    MainWindowControls &m_ui;
    WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    const TimePanel &m_panel;
    UndoJournal *m_undoJournal;
    // The count panel 5 shows since the last run; empty when none.
    QString m_shownCount;
};
