/*
 * Builds a real Form1 over the scripted file system, fixed clock and scripted dialogs, with the
 * working folder set to a temporary folder, and reads back what File1 lists and what SBar1 shows.
 */
#include "support/form1fixture.h"

#include "app/filelist.h"
#include "app/folderlist.h"
#include "app/statuspanels.h"

Form1Fixture::Form1Fixture()
{
    fileSystem.scriptedCurrentFolder = temp.path();
    window = std::make_unique<Form1>(fileSystem, clock, dialogs);
    // A quit request only increments quitCalls, which a test can read.
    window->setQuitHandler([this] { ++quitCalls; });
}

void Form1Fixture::open(const QByteArray &folder)
{
    window->ui().Dir1->setFolder(folder);
}

QStringList Form1Fixture::listedNames() const
{
    QStringList names;
    FileList *list = window->ui().File1;
    for (int row = 0; row < list->count(); ++row)
        names.append(list->entry(row).displayName);
    return names;
}

QString Form1Fixture::panel(int number) const
{
    return window->ui().SBar1->panelText(number);
}
