// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"

class Dialogs;
class FileSystem;
class MainWindowControls;
struct WindowState;

// The left column's reactions: drive change, folder change, click of folderTree, filter change,
// and the two routines most operations end with, refreshTotals and clearSelectionDetails.
class Browsing
{
public:
    Browsing(MainWindowControls &ui, WindowState &state, const FileSystem &fileSystem,
             Dialogs &dialogs);

    // Panels 1 and 2 from the entries of fileList; an unreadable size leaves panel 2 as it was.
    AppError refreshTotals();
    // refreshTotals() after a reading of fileList, also when the reading failed and left the list
    // empty; the reading's error comes first.
    AppError totalsAfterReading(const AppError &readError);
    // Reads fileList again for a command that counts no totals: a list emptied by a failed reading
    // is counted, so panels 1 and 2 never describe entries it no longer shows.
    AppError relist();
    void clearSelectionDetails();
    // The selection details' reset as the folder change (preview kept) and the hidden-files
    // display (oneSelected kept) vary it.
    void clearDetails(bool clearPreview, bool clearOneSelected);
    // The file list's tooltip, set again by the folder change and deselect.
    void setSourceToolTip();

    void driveChange();
    void folderChange();
    // Reads the file list again, silently: the list emptied and counted on a failure.
    void folderTreeClicked();
    void filterChange();
    // F5: the open folder's subfolders and files read again; what was selected is forgotten.
    void rereadFolder();

private:
    QByteArray folderForDrive(int driveIndex) const;
    void followDriveOfFolder();

    MainWindowControls &m_ui;
    WindowState &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    bool m_revertingDrive = false;
};
