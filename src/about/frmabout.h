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
class FrmAbout : public QDialog
{
    Q_OBJECT
public:
    FrmAbout(const RegistryReader &reader, Dialogs &dialogs, QWidget *parent = nullptr);

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    ClickableLabel *Label6 = nullptr;
    ClickableLabel *Label1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QFrame *Line1 = nullptr;
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

private:
    void setupControls();
    void setupSystemFrame();
    void load();
    QString readString(const QString &path, const QString &valueName);
    void startSysInfoOrSay();
    QRect at(int left, int top, int width, int height) const;

    const RegistryReader &m_reader;
    Dialogs &m_dialogs;
    qreal m_dpi;
};
