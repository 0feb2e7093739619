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

    QList<QLabel *> m_panels;
};
