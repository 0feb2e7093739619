// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStatusBar>

class QLabel;

// The status bar statusBar with its five text panels, numbered 1 to 5 from the left.
class StatusPanels : public QStatusBar
{
    Q_OBJECT
public:
    StatusPanels(const QList<int> &panelWidths, QWidget *parent = nullptr);

    QString panelText(int number) const;
    void setPanelText(int number, const QString &text);

protected:
    bool event(QEvent *event) override;

private:
    void tightenPanels();
    // Gives each panel the width its text needs out of the bar's spare room, and a smaller
    // font to a text that would still be cut.
    void fitPanels();

    QList<QLabel *> m_panels;
    QList<int> m_designedWidths;
    bool m_fitting = false;
};
