/*
 * Builds a status bar of sunken, fixed-width labels, one for each width given and in that order,
 * and reads or writes a label's text by its panel number, counting from 1.
 */
#include "app/statuspanels.h"

#include <QLabel>

StatusPanels::StatusPanels(const QList<int> &panelWidths, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int index = 0; index < panelWidths.size(); ++index) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(index + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(panelWidths.at(index));
        addWidget(panel);
        m_panels.append(panel);
    }
}

QString StatusPanels::panelText(int number) const
{
    // The panel number counts from 1, so number - 1 indexes m_panels; 0, or a number past the
    // count of widths, is out of range for at().
    return m_panels.at(number - 1)->text();
}

void StatusPanels::setPanelText(int number, const QString &text)
{
    m_panels.at(number - 1)->setText(text);
}
