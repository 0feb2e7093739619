// SPDX-License-Identifier: GPL-3.0-or-later
#include "features/about/aboutbox.h"

#include "features/about/aboutdialog.h"
#include "platform/registry.h"
#include "platform/registryreader.h"

#include <QScreen>

AboutBox::AboutBox(Dialogs &dialogs, const Registry &registry, QWidget *owner)
    : m_dialogs(dialogs), m_owner(owner), m_reader(std::make_unique<RegistryReader>(registry))
{
}

AboutBox::~AboutBox()
{
    // m_dialog is a QPointer: once the dialog has closed and deleted itself, it is null, and
    // deleting null does nothing.
    delete m_dialog;
}

AboutDialog *AboutBox::dialog() const
{
    return m_dialog;
}

void AboutBox::setRegistry(std::unique_ptr<Registry> registry)
{
    // The open dialog keeps a reference to the current reader, so it goes before the reader is
    // replaced; the next showAbout builds one on the new registry.
    delete m_dialog;
    m_ownedRegistry = std::move(registry);
    m_reader = std::make_unique<RegistryReader>(*m_ownedRegistry);
}

void AboutBox::showAbout()
{
    if (!m_dialog) {
        m_dialog = new AboutDialog(*m_reader, m_dialogs, m_owner);
        if (const QScreen *screen = m_owner ? m_owner->screen() : m_dialog->screen())
            m_dialog->move(screen->geometry().center() - m_dialog->rect().center());
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
