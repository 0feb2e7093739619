#pragma once

#include <QString>

#include <optional>

class Dialogs;
class FileSystem;
class Form1Ui;
class TimePanel;
struct StateRecord;

// heure: writes the times prepared in the "Heure et date" panel into every selected file.
class TimeChange
{
public:
    TimeChange(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem, Dialogs &dialogs,
               const TimePanel &panel);

    void heure();

private:
    // The file time of one tab; without a value, the composed text that was refused.
    std::optional<qint64> composeTab(int index, QString *refusedText) const;

    Form1Ui &m_ui;
    StateRecord &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    const TimePanel &m_panel;
};
