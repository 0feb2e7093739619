// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mainwindowfixture.h"

#include "widgets/filelist.h"
#include "widgets/folderlist.h"
#include "widgets/statuspanels.h"

#include <sys/stat.h>

MainWindowFixture::MainWindowFixture()
{
    // The commands some tests run as an unprivileged user journal there too.
    ::chmod(journalFolder.path().constData(), 01777);
    // Set before the window is made, so any current-folder query the window makes gets the
    // temporary folder rather than the process's own working folder.
    fileSystem.scriptedCurrentFolder = temp.path();
    window = std::make_unique<MainWindow>(fileSystem, clock, dialogs, registry, &journal);
    // A quit request only increments quitCalls, so a test can count how often the window asked to
    // quit.
    window->setQuitHandler([this] { ++quitCalls; });
}

void MainWindowFixture::open(const QByteArray &folder)
{
    window->ui().folderTree->setFolder(folder);
}

// Collects the display names in row order; an empty list gives an empty result.
QStringList MainWindowFixture::listedNames() const
{
    QStringList names;
    FileList *list = window->ui().fileList;
    for (int row = 0; row < list->count(); ++row)
        names.append(list->entry(row).displayName);
    return names;
}

// The panel number goes straight to statusBar, so its valid range is whatever panelText accepts.
QString MainWindowFixture::panel(int number) const
{
    return window->ui().statusBar->panelText(number);
}
