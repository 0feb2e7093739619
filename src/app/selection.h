#pragma once

#include "app/apperror.h"

#include <QByteArray>
#include <QList>

class Browsing;
class Dialogs;
class FileSystem;
class Form1Ui;
struct StateRecord;

// The selection details (selct), the Click of File1, select all and deselect.
class Selection
{
public:
    Selection(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem, Dialogs &dialogs,
              Browsing &browsing);

    // Describes the selection; an error ends it where it arose, leaving what was written.
    AppError selct();
    void fileClick();
    void selectAll();
    void deselect();

private:
    void fillNameBoxes(const QString &name);
    AppError describeSelection(const QList<int> &rows);
    AppError describeSingleFile(const QByteArray &name);
    AppError drawPreview(const QByteArray &name);
    void runSelct();

    Form1Ui &m_ui;
    StateRecord &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
};
