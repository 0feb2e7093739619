#pragma once

#include "benchclock.h"
#include "benchdialogs.h"
#include "platform/linux/linuxfilesystem.h"

#include <QByteArray>
#include <QString>

#include <memory>

class Form1;

// The real main window on the real file system, shown on the offscreen platform. Each action
// ends by running the pending events, so that the list's layout and painting are counted too.
class BenchWindow
{
public:
    BenchWindow();
    ~BenchWindow();

    // Opens a folder through Dir1, as a double click would.
    void open(const QByteArray &folder);
    // The procedure of Command6, then of Command7.
    void selectAll();
    void deselect();

    int listedCount() const;
    QString panel(int number) const;
    const BenchDialogs &dialogs() const { return m_dialogs; }

private:
    LinuxFileSystem m_fileSystem;
    BenchClock m_clock;
    BenchDialogs m_dialogs;
    std::unique_ptr<Form1> m_window;
};
