#pragma once

#include "app/apperror.h"
#include "app/waitcursor.h"

#include <QByteArray>

#include <optional>

class Browsing;
class Dialogs;
class FileSystem;
class Form1Ui;
class Module1;
struct StateRecord;

// The file commands: cop and depl copy or move the selected files into a folder the user
// picks, checking the destination's free space before each file; supp deletes them.
class FileTransfers
{
public:
    FileTransfers(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem, Dialogs &dialogs,
                  Browsing &browsing, Module1 &module1);

    void cop();
    void depl();
    void supp();

private:
    enum class Kind { Copy, Move };
    enum class Step { Done, Retry, Stop };

    void transfer(Kind kind);
    AppError transferSelected(Kind kind);
    AppError transferOne(Kind kind, const QByteArray &name, std::optional<WaitCursor> &wait,
                         Step *step);
    void queryFreeSpace();
    AppError deleteSelected();
    void closingRefresh();

    Form1Ui &m_ui;
    StateRecord &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
    Module1 &m_module1;
    QByteArray m_sourcePrefix;
    QByteArray m_destinationPrefix;
};
