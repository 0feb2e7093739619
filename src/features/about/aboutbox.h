// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

#include <memory>

class Dialogs;
class AboutDialog;
class Registry;
class RegistryReader;
class QWidget;

// Opens the About box from the Help menu: modeless, one at a time, brought forward when it is
// already open.
class AboutBox
{
public:
    AboutBox(Dialogs &dialogs, const Registry &registry, QWidget *owner);
    ~AboutBox();

    void showAbout();
    AboutDialog *dialog() const;
    // Reads another registry from now on, kept by the box; for tests.
    void setRegistry(std::unique_ptr<Registry> registry);

private:
    Dialogs &m_dialogs;
    QWidget *m_owner;
    std::unique_ptr<Registry> m_ownedRegistry;
    std::unique_ptr<RegistryReader> m_reader;
    QPointer<AboutDialog> m_dialog;
};
