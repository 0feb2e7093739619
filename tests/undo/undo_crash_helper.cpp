// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on the real file system and the real journal: renames every file of a folder
// to "n<N>.txt" and quits. The crash test kills it in the middle with SIGKILL.
//
//   undo_crash_helper <folder of files> <journal folder>
#include "features/browse/selection.h"
#include "features/rename/renaming.h"
#include "platform/linux/linuxfilesystem.h"
#include "platform/linux/linuxundojournal.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/support_fakeregistry.h"
#include "widgets/folderlist.h"
#include "widgets/mainwindowcontrols.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("undo_crash_helper <folder> <journal folder>\n", stderr);
        return 2;
    }
    LinuxFileSystem fileSystem;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    ScriptedDialogs dialogs; // answers OK to the confirmation
    FakeRegistry registry;
    LinuxUndoJournal journal{QByteArray(argv[2])};
    MainWindow window(fileSystem, clock, dialogs, registry, &journal);
    window.setQuitHandler([] {});
    window.ui().folderTree->setFolder(QByteArray(argv[1]));
    window.fileSelection().selectAll();
    window.ui().newNameText->setText(QStringLiteral("n"));
    std::fputs("renaming\n", stdout);
    std::fflush(stdout);
    window.commands().run(QStringLiteral("renameSelected"));
    return 0;
}
