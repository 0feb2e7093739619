/*
 * Keeps three tabs, each a date picker plus hour, minute and second lists, whose label shows the
 * composed date-time. The constructor wires every reaction and starts Timer1. Each timeout goes to
 * tick, which copies the clock into all three tabs unless Check11 is ticked. Other code reads the
 * chosen values through tab and dateText, and startUp prepares the lists once at start.
 */
#include "timeattr/timepanel.h"

#include "app/form1ui.h"
#include "platform/clock.h"
#include "timeattr/timetexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

TimePanel::TimePanel(Form1Ui &ui, const Clock &clock, QObject *parent)
    : QObject(parent), m_ui(ui), m_clock(clock)
{
    m_ui.SSTab1->setTabToolTip(
        0, QStringLiteral("Linux ne permet pas d'écrire la date de création d'un fichier : "
                          "seules les dates de lecture et d'écriture sont changées"));
    connectReactions();
    m_ui.Timer1->start();
}

TimePanel::Tab TimePanel::tab(int index) const
{
    // Any index other than 0 or 1 falls to the third tab: index 5, for example, gives DT3, Combo7
    // to Combo9 and Label10.
    switch (index) {
    case 0:
        return {m_ui.DT1, m_ui.Combo1, m_ui.Combo2, m_ui.Combo3, m_ui.Label6};
    case 1:
        return {m_ui.DT2, m_ui.Combo4, m_ui.Combo5, m_ui.Combo6, m_ui.Label8};
    default:
        return {m_ui.DT3, m_ui.Combo7, m_ui.Combo8, m_ui.Combo9, m_ui.Label10};
    }
}

QString TimePanel::dateText(int index) const
{
    return QLocale::system().toString(tab(index).date->date(), QLocale::ShortFormat);
}

void TimePanel::connectReactions()
{
    for (int index = 0; index < 3; ++index) {
        const Tab t = tab(index);
        // A list's Click is a choice from its drop-down; typing alone refreshes nothing.
        for (QComboBox *list : {t.hour, t.minute, t.second})
            connect(list, &QComboBox::activated, this, [this, index] { refreshLabel(index); });
        connect(t.date, &QDateEdit::dateChanged, this, [this, index] { refreshLabel(index); });
    }
    // Command5 is usable only while Check11 is ticked, that is in manual mode; clearing the box
    // disables it again.
    connect(m_ui.Check11, &QCheckBox::toggled, m_ui.Command5, &QPushButton::setEnabled);
    connect(m_ui.Timer1, &QTimer::timeout, this, &TimePanel::tick);
}

void TimePanel::startUp()
{
    fillLists();
    for (int index = 0; index < 3; ++index)
        tab(index).display->clear();
}

void TimePanel::fillLists()
{
    const QTime now = m_clock.now().time();
    for (int index = 0; index < 3; ++index) {
        const Tab t = tab(index);
        const std::pair<QComboBox *, int> lists[] = {
            {t.hour, now.hour()}, {t.minute, now.minute()}, {t.second, now.second()}};
        for (const auto &[list, value] : lists) {
            // The blocker keeps the list from emitting any signal while it is filled and set.
            const QSignalBlocker blocker(list);
            // Hours get 24 items, 0 to 23; minutes and seconds get 60 items, 0 to 59.
            for (int item = 0; item < (list == t.hour ? 24 : 60); ++item)
                list->addItem(QString::number(item));
            // Appending to an empty editable list sets its text: put the clock's back.
            list->setCurrentIndex(-1);
            list->setEditText(QString::number(value));
        }
    }
}

void TimePanel::setToNow()
{
    const QDateTime now = m_clock.now();
    for (int index = 0; index < 3; ++index)
        tab(index).date->setDate(now.date());
    // setEditText changes only the typed text and selects no item, so it raises no activated
    // signal; the labels therefore need the explicit refresh below.
    for (int index = 0; index < 3; ++index) {
        const Tab t = tab(index);
        t.hour->setEditText(QString::number(now.time().hour()));
        t.minute->setEditText(QString::number(now.time().minute()));
        t.second->setEditText(QString::number(now.time().second()));
    }
    // The dateChanged reactions above already refreshed the labels, but with the old list texts.
    // This last pass shows the new hour, minute and second.
    for (int index = 0; index < 3; ++index)
        refreshLabel(index);
}

void TimePanel::tick()
{
    // Ticked means manual mode: the panel keeps what the user set.
    if (!m_ui.Check11->isChecked())
        setToNow();
}

void TimePanel::refreshLabel(int index)
{
    const Tab t = tab(index);
    // currentText is the list's edit text, so a typed value counts even when it matches no item.
    t.display->setText(TimeTexts::displayText(dateText(index), t.hour->currentText(),
                                              t.minute->currentText(), t.second->currentText()));
}
