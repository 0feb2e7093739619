#pragma once

#include <QPointer>

#include <memory>

class Dialogs;
class FrmAbout;
class Registry;
class RegistryReader;
class QWidget;

// Opens the About box from the Help menu: modeless, one at a time, brought forward when it is
// already open.
class AboutBox
{
public:
    AboutBox(Dialogs &dialogs, QWidget *owner);
    ~AboutBox();

    void apropos();
    FrmAbout *dialog() const;
    // The registry the box reads; the Linux stand-in unless a test gives another.
    void setRegistry(std::unique_ptr<Registry> registry);

private:
    Dialogs &m_dialogs;
    QWidget *m_owner;
    std::unique_ptr<Registry> m_registry;
    std::unique_ptr<RegistryReader> m_reader;
    QPointer<FrmAbout> m_dialog;
};
