#pragma once

#include "app/form1.h"
#include "support/fixedclock.h"
#include "support/scripteddialogs.h"
#include "support/scriptedfilesystem.h"
#include "support/tempfolder.h"

#include <memory>

// A real Form1 on scripted services, started with its working folder in a temporary folder.
struct Form1Fixture
{
    Form1Fixture();
    // Opens a folder through Dir1, as a double click would.
    void open(const QByteArray &folder);
    QStringList listedNames() const;
    QString panel(int number) const;

    TempFolder temp;
    ScriptedFileSystem fileSystem;
    FixedClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))};
    ScriptedDialogs dialogs;
    std::unique_ptr<Form1> window;
    int quitCalls = 0;
};
