#include "widgets/statuspanels.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

StatusPanels::StatusPanels(const QList<int> &panelWidths, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int index = 0; index < panelWidths.size(); ++index) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(index + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The last panel also takes the bar's spare room, so the date of a file is shown whole.
        const bool last = index == panelWidths.size() - 1;
        if (last)
            panel->setMinimumWidth(panelWidths.at(index));
        else
            panel->setFixedWidth(panelWidths.at(index));
        addWidget(panel, last ? 1 : 0);
        m_panels.append(panel);
    }
    tightenPanels();
}

bool StatusPanels::event(QEvent *event)
{
    const bool handled = QStatusBar::event(event);
    // The bar lays its panels out anew on some layout requests.
    if (event->type() == QEvent::LayoutRequest)
        tightenPanels();
    return handled;
}

void StatusPanels::tightenPanels()
{
    // Panels side by side with narrow gaps, as the window was drawn: the toolkit's wide gaps
    // would leave the last panel too narrow for a file's date.
    constexpr int Gap = 2;
    for (QBoxLayout *row : findChildren<QBoxLayout *>())
        if (row->direction() == QBoxLayout::LeftToRight && row->spacing() != Gap)
            row->setSpacing(Gap);
}

QString StatusPanels::panelText(int number) const
{
    return m_panels.at(number - 1)->text();
}

void StatusPanels::setPanelText(int number, const QString &text)
{
    m_panels.at(number - 1)->setText(text);
}
