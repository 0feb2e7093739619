#pragma once

#include <QObject>
#include <QString>

class Clock;
class Form1Ui;
class QComboBox;
class QDateEdit;
class QLabel;

// The "Heure et date" panel: three tabs of a date picker and three lists (hour, minute,
// second), their display labels, the manual / automatic switch and the clock follow-up.
class TimePanel : public QObject
{
    Q_OBJECT
public:
    struct Tab
    {
        QDateEdit *date;
        QComboBox *hour, *minute, *second;
        QLabel *display;
    };

    TimePanel(Form1Ui &ui, const Clock &clock, QObject *parent = nullptr);

    // 0 creation, 1 last access, 2 last write.
    Tab tab(int index) const;
    // The tab's date as the system's short format writes it.
    QString dateText(int index) const;

    // Start-up: the lists filled and set to the clock, the display labels left empty.
    void startUp();
    // Command5, and the tick in automatic mode.
    void setToNow();
    // Timer1: in automatic mode (Check11 clear), the panel follows the clock.
    void tick();
    void refreshLabel(int index);

private:
    void connectReactions();
    void fillLists();

    Form1Ui &m_ui;
    const Clock &m_clock;
};
