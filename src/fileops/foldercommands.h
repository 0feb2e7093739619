#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class Browsing;
class Dialogs;
class Form1Ui;
class Module1;
struct StateRecord;

// The folder commands: copierep and deplacrep copy or move the current folder into a folder
// the user picks, supreper deletes it. Moving and deleting refuse the protected folders and
// end one level up.
class FolderCommands
{
public:
    FolderCommands(Form1Ui &ui, StateRecord &state, Dialogs &dialogs, Browsing &browsing,
                   Module1 &module1, const QByteArray &home);

    void copierep();
    void deplacrep();
    void supreper();

private:
    bool refusedAsProtected(const QString &text);
    bool refusedAsMountPoint(const QString &text);
    bool confirmed(const QString &text, const QString &title);
    std::optional<QByteArray> pickDestination();
    void goUp();
    void closingRefresh();

    Form1Ui &m_ui;
    StateRecord &m_state;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    Module1 &m_module1;
    QByteArray m_home;
};
