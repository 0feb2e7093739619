// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class ClickableLabel;
class Dialogs;
class RegistryReader;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The About box: the program's title and version, the operating system's name and registered
// owner, the maker's links, and a button that starts the system-information tool.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    AboutDialog(const RegistryReader &reader, Dialogs &dialogs, QWidget *parent = nullptr);

    QLabel *iconLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *versionLabel = nullptr;
    QLabel *descriptionLabel = nullptr;
    ClickableLabel *webLink = nullptr;
    ClickableLabel *emailLink = nullptr;
    QGroupBox *systemPanel = nullptr;
    QLabel *systemCaption = nullptr, *ownerCaption = nullptr, *systemName = nullptr,
           *ownerName = nullptr;
    QFrame *separatorLine = nullptr;
    QLabel *disclaimerLabel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *systemInfoButton = nullptr;

private:
    void setupControls();
    void setupSystemFrame();
    void load();
    QString registryText(const QString &path, const QString &valueName);
    void startSysInfoOrSay();
    QRect at(int left, int top, int width, int height) const;

    const RegistryReader &m_reader;
    Dialogs &m_dialogs;
    qreal m_dpi;
};
