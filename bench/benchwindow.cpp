// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchwindow.h"

#include "features/browse/selection.h"
#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/statuspanels.h"
#include "window/mainwindow.h"

#include <QCoreApplication>

// m_window is built from members declared before it, so they exist when it takes them and outlive
// it.
BenchWindow::BenchWindow()
    : m_window(std::make_unique<MainWindow>(m_fileSystem, m_clock, m_dialogs, m_registry))
{
    // Replaces the window's quit action with one that does nothing.
    m_window->setQuitHandler([] {});
    m_window->show();
    QCoreApplication::processEvents();
}

// Defaulted here, where MainWindow is a complete type, as destroying the unique_ptr needs.
BenchWindow::~BenchWindow() = default;

void BenchWindow::openFolder(const QByteArray &folder)
{
    m_window->ui().folderTree->setFolder(folder);
    QCoreApplication::processEvents();
}

void BenchWindow::selectAll()
{
    m_window->fileSelection().selectAll();
    QCoreApplication::processEvents();
}

void BenchWindow::deselect()
{
    m_window->fileSelection().deselect();
    QCoreApplication::processEvents();
}

void BenchWindow::relist()
{
    m_window->ui().fileList->refresh();
    QCoreApplication::processEvents();
}

int BenchWindow::listedCount() const
{
    // Counts the entries in the list as shown, which for a user's folder may be fewer than the
    // files on disk.
    return m_window->ui().fileList->count();
}

QString BenchWindow::panel(int number) const
{
    return m_window->ui().statusBar->panelText(number);
}
