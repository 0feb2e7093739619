#pragma once

#include <QString>

#include <optional>

class Dialogs;
class FileSystem;
class MainWindowControls;
class TimePanel;
struct WindowState;

// setSelectedTimes: writes the times prepared in the "Heure et date" panel into every selected
// file.
class TimeChange
{
public:
    TimeChange(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
               Dialogs &dialogs, const TimePanel &panel);

    void setSelectedTimes();

private:
    // The file time of one tab; without a value, the composed text that was refused.
    std::optional<qint64> composeTab(int index, QString *refusedText) const;

    MainWindowControls &m_ui;
    WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    const TimePanel &m_panel;
};
