// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class Clock;
class MainWindowControls;

// The "Heure et date" panel: three tabs of a date picker and three lists (hour, minute,
// second), their display labels, the manual / automatic switch and the clock follow-up.
class TimePanel : public QObject
{
    Q_OBJECT
public:
    TimePanel(MainWindowControls &ui, const Clock &clock, QObject *parent = nullptr);

    // The date of the time editor `index` (0 creation, 1 last access, 2 last write) as the system's
    // short format writes it.
    QString dateText(int index) const;

    // Start-up: the lists filled and set to the clock, the display labels left empty.
    void startUp();
    // clockButton, and the tick in automatic mode.
    void setToNow();
    // clockTick: in automatic mode (manualTime clear), the panel follows the clock.
    void tick();
    void refreshLabel(int index);

private:
    void connectReactions();
    void fillLists();

    MainWindowControls &m_ui;
    const Clock &m_clock;
};
