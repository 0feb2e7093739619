// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/statuspanels.h"

#include "core/common/panelwidths.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace {

constexpr int Gap = 2;
constexpr qreal SmallestPointSize = 5;

// The width a panel needs to show its text whole: the text, the frame on both sides, the
// margins and the indent a framed label keeps from its edge.
int textWidth(const QLabel *panel)
{
    const QFontMetrics metrics = panel->fontMetrics();
    const int indent = panel->indent() >= 0      ? panel->indent()
                       : panel->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2
                                                 : 0;
    return metrics.horizontalAdvance(panel->text()) + 2 * panel->frameWidth() +
           2 * panel->margin() + indent + 1;
}

} // namespace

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
    m_designedWidths = panelWidths;
    tightenPanels();
}

bool StatusPanels::event(QEvent *event)
{
    const bool handled = QStatusBar::event(event);
    // The bar lays its panels out anew on some layout requests.
    if (event->type() == QEvent::LayoutRequest)
        tightenPanels();
    if (event->type() == QEvent::Resize)
        fitPanels();
    return handled;
}

void StatusPanels::tightenPanels()
{
    // Panels side by side with narrow gaps, as the window was drawn: the toolkit's wide gaps
    // would leave the last panel too narrow for a file's date.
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
    QLabel *panel = m_panels.at(number - 1);
    panel->setText(text);
    // However the panel is drawn, its tooltip holds the whole text.
    panel->setToolTip(text);
    fitPanels();
}

void StatusPanels::fitPanels()
{
    if (m_fitting || m_panels.isEmpty())
        return;
    m_fitting = true;
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int room = qMax(width(), minimumWidth()) - margins.left() - margins.right() -
                     Gap * int(m_panels.size() + 1);
    // The bar's own font while the texts fit, else a smaller one for every panel alike.
    QFont panelFont = font();
    PanelWidths::Layout fitted;
    for (;;) {
        QList<int> needed;
        for (QLabel *panel : std::as_const(m_panels)) {
            panel->setFont(panelFont);
            needed.append(textWidth(panel));
        }
        fitted = PanelWidths::fit(m_designedWidths, needed, room);
        const bool allFit = !fitted.fits.contains(false);
        if (allFit || panelFont.pointSizeF() <= SmallestPointSize)
            break;
        panelFont.setPointSizeF(panelFont.pointSizeF() - 0.5);
    }
    for (qsizetype i = 0; i + 1 < m_panels.size(); ++i)
        m_panels.at(i)->setFixedWidth(fitted.widths.at(i));
    // The last panel takes what the bar has left, at least what its text needs.
    m_panels.last()->setMinimumWidth(qMin(fitted.widths.last(), m_designedWidths.last()));
    m_fitting = false;
}
