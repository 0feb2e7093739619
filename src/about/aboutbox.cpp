/*
 * Creates the About dialog on demand, reuses it while it stays open, and owns the registry and the
 * reader that the dialog reads through.
 */
#include "about/aboutbox.h"

#include "about/frmabout.h"
#include "about/registryreader.h"
#include "platform/linux/linuxregistry.h"

#include <QScreen>

AboutBox::AboutBox(Dialogs &dialogs, QWidget *owner) : m_dialogs(dialogs), m_owner(owner)
{
    setRegistry(std::make_unique<LinuxRegistry>());
}

AboutBox::~AboutBox()
{
    delete m_dialog;
}

FrmAbout *AboutBox::dialog() const
{
    return m_dialog;
}

void AboutBox::setRegistry(std::unique_ptr<Registry> registry)
{
    // The dialog keeps a reference to the current reader, so it must go before that reader is
    // replaced.
    delete m_dialog;
    m_registry = std::move(registry);
    m_reader = std::make_unique<RegistryReader>(*m_registry);
}

void AboutBox::apropos()
{
    // The dialog deletes itself when closed, which turns the QPointer null, so the next call
    // builds a fresh dialog.
    if (!m_dialog) {
        m_dialog = new FrmAbout(*m_reader, m_dialogs, m_owner);
        if (const QScreen *screen = m_owner ? m_owner->screen() : m_dialog->screen())
            m_dialog->move(screen->geometry().center() - m_dialog->rect().center());
    }
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}
