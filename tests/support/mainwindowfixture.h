// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/linux/linuxundojournal.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/scriptedfilesystem.h"
#include "support/support_fakeregistry.h"
#include "support/tempfolder.h"
#include "window/mainwindow.h"

#include <memory>

// A real MainWindow on scripted services, started with its working folder in a temporary folder.
struct MainWindowFixture
{
    MainWindowFixture();
    // Opens a folder through folderTree, as a double click would.
    void open(const QByteArray &folder);
    QStringList listedNames() const;
    QString panel(int number) const;

    TempFolder temp;
    ScriptedFileSystem fileSystem;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    ScriptedDialogs dialogs;
    FakeRegistry registry;
    // The undo journals of this window, apart from the user's.
    TempFolder journalFolder;
    LinuxUndoJournal journal{journalFolder.path()};
    std::unique_ptr<MainWindow> window;
    int quitCalls = 0;
};
