// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/timeattr/timepanel.h"

#include "core/timeattr/timetexts.h"
#include "platform/clock.h"
#include "widgets/mainwindowcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

TimePanel::TimePanel(MainWindowControls &ui, const Clock &clock, QObject *parent)
    : QObject(parent), m_ui(ui), m_clock(clock)
{
    // Said on the tab and on every control of its page, where the creation date is set (a
    // screen reader reads a tooltip as the control's description).
    const QString notWritten =
        QStringLiteral("Linux ne permet pas d'écrire la date de création d'un fichier : "
                       "seules les dates de lecture et d'écriture sont changées");
    // Tab 0 is the creation tab, the same one `timeEditor(0)` gives below, so the tab and every
    // control on its page carry the same tooltip.
    m_ui.timeTabs->setTabToolTip(0, notWritten);
    const TimeEditor &creation = m_ui.timeEditor(0);
    for (QWidget *control :
         std::initializer_list<QWidget *>{creation.date, creation.hour, creation.minute,
                                          creation.second, creation.caption, creation.shownText})
        control->setToolTip(notWritten);
    // The reactions are connected before the timer starts, so that every timeout reaches `tick()`.
    connectReactions();
    m_ui.clockTick->start();
}

QString TimePanel::dateText(int index) const
{
    // The date is written in the system locale's short format, so the same date reads differently
    // from one locale to another.
    return QLocale::system().toString(m_ui.timeEditor(index).date->date(), QLocale::ShortFormat);
}

void TimePanel::connectReactions()
{
    // Indices 0 to 2 are the three editors: creation, last access and last write.
    for (int index = 0; index < 3; ++index) {
        const TimeEditor &t = m_ui.timeEditor(index);
        // A list's Click is a choice from its drop-down; typing alone refreshes nothing.
        for (QComboBox *list : {t.hour, t.minute, t.second})
            connect(list, &QComboBox::activated, this, [this, index] { refreshLabel(index); });
        // `dateChanged` also fires on a `setDate` from code. In `setToNow()` this refreshes each
        // label once with the old list texts, before the final loop refreshes it again.
        connect(t.date, &QDateEdit::dateChanged, this, [this, index] { refreshLabel(index); });
    }
    // The clock button's enabled state follows the checkbox only when it toggles. Nothing here
    // sets its first state.
    connect(m_ui.manualTime, &QCheckBox::toggled, m_ui.clockButton, &QPushButton::setEnabled);
    connect(m_ui.clockTick, &QTimer::timeout, this, &TimePanel::tick);
}

void TimePanel::startUp()
{
    fillLists();
    for (int index = 0; index < 3; ++index)
        m_ui.timeEditor(index).shownText->clear();
}

void TimePanel::fillLists()
{
    // A single clock reading is taken, so all three tabs start on the same second.
    const QTime now = m_clock.now().time();
    for (int index = 0; index < 3; ++index) {
        const TimeEditor &t = m_ui.timeEditor(index);
        const std::pair<QComboBox *, int> lists[] = {
            {t.hour, now.hour()}, {t.minute, now.minute()}, {t.second, now.second()}};
        for (const auto &[list, value] : lists) {
            // The blocker silences each list while it is filled and set, and releases it at the
            // end of that list's turn.
            const QSignalBlocker blocker(list);
            // Hours take 24 items (0 to 23), minutes and seconds 60 (0 to 59), without leading
            // zeros.
            for (int item = 0; item < (list == t.hour ? 24 : 60); ++item)
                list->addItem(QString::number(item));
            // Appending to an empty editable list sets its text: put the clock's back.
            list->setCurrentIndex(-1);
            // At 14:05:09 this gives the texts "14", "5" and "9", with no item selected.
            list->setEditText(QString::number(value));
        }
    }
}

void TimePanel::setToNow()
{
    // One reading serves both loops, so dates and times cannot straddle a midnight.
    const QDateTime now = m_clock.now();
    for (int index = 0; index < 3; ++index)
        m_ui.timeEditor(index).date->setDate(now.date());
    for (int index = 0; index < 3; ++index) {
        const TimeEditor &t = m_ui.timeEditor(index);
        t.hour->setEditText(QString::number(now.time().hour()));
        t.minute->setEditText(QString::number(now.time().minute()));
        t.second->setEditText(QString::number(now.time().second()));
    }
    for (int index = 0; index < 3; ++index)
        refreshLabel(index);
}

void TimePanel::tick()
{
    // In manual mode the timer still runs, but nothing is changed.
    if (!m_ui.manualTime->isChecked())
        setToNow();
}

void TimePanel::refreshLabel(int index)
{
    const TimeEditor &t = m_ui.timeEditor(index);
    // For these editable lists `currentText()` is the edit text, so a value the user typed is
    // shown too.
    t.shownText->setText(TimeTexts::displayText(dateText(index), t.hour->currentText(),
                                                t.minute->currentText(), t.second->currentText()));
}
