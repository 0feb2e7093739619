// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/linux/linuxfilesystem.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/support_fakeregistry.h"

#include <QByteArray>
#include <QString>

#include <memory>

class MainWindow;

// The real main window on the real file system, shown on the offscreen platform. Each action
// ends by running the pending events, so that the list's layout and painting are counted too.
class BenchWindow
{
public:
    BenchWindow();
    ~BenchWindow();

    // Opens a folder through folderTree, as a double click would.
    void openFolder(const QByteArray &folder);
    // The procedure of selectAllButton, then of deselectButton.
    void selectAll();
    void deselect();
    // The file list read again, as the rename and attribute commands end.
    void relist();

    int listedCount() const;
    QString panel(int number) const;
    // Every message shown: one means an error path was measured instead of the work.
    const ScriptedDialogs &dialogs() const { return m_dialogs; }

private:
    LinuxFileSystem m_fileSystem;
    // The benchmarks must not depend on when they run.
    FixedClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    ScriptedDialogs m_dialogs;
    FakeRegistry m_registry;
    std::unique_ptr<MainWindow> m_window;
};
