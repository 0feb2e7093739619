#include "benchwindow.h"

#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/form1.h"
#include "app/selection.h"
#include "app/statuspanels.h"

#include <QCoreApplication>

BenchWindow::BenchWindow() : m_window(std::make_unique<Form1>(m_fileSystem, m_clock, m_dialogs))
{
    m_window->setQuitHandler([] {});
    m_window->show();
    QCoreApplication::processEvents();
}

BenchWindow::~BenchWindow() = default;

void BenchWindow::open(const QByteArray &folder)
{
    m_window->ui().Dir1->setFolder(folder);
    QCoreApplication::processEvents();
}

void BenchWindow::selectAll()
{
    m_window->selection().selectAll();
    QCoreApplication::processEvents();
}

void BenchWindow::deselect()
{
    m_window->selection().deselect();
    QCoreApplication::processEvents();
}

int BenchWindow::listedCount() const
{
    return m_window->ui().File1->count();
}

QString BenchWindow::panel(int number) const
{
    return m_window->ui().SBar1->panelText(number);
}
