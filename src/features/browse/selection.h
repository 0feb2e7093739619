// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"

#include <QByteArray>
#include <QList>

class Browsing;
class Dialogs;
class FileSystem;
class MainWindowControls;
struct WindowState;

// The selection details (showSelectionDetails), the Click of fileList, select all and deselect.
class Selection
{
public:
    Selection(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
              Dialogs &dialogs, Browsing &browsing);

    // Describes the selection; an error ends it where it arose, leaving what was written.
    AppError showSelectionDetails();
    void fileClick();
    void selectAll();
    void deselect();

private:
    void fillNameBoxes(const QString &name);
    AppError describeSelection(const QList<int> &rows);
    AppError describeSingleFile(const QByteArray &name);
    AppError drawPreview(const QByteArray &name);
    void runSelectionDetails();

    MainWindowControls &m_ui;
    WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    Browsing &m_browsing;
};
