#pragma once

#include "app/apperror.h"

class Dialogs;
class FileSystem;
class Form1Ui;
struct StateRecord;

// The left column's reactions: drive change, folder change, click of Dir1, filter change,
// and the two routines most operations end with, totaux and razdetails.
class Browsing
{
public:
    Browsing(Form1Ui &ui, StateRecord &state, const FileSystem &fileSystem, Dialogs &dialogs);

    // Panels 1 and 2 from the entries of File1; an unreadable size leaves panel 2 as it was.
    AppError totaux();
    // totaux() after a reading of File1, also when the reading failed and left the list empty;
    // the reading's error comes first.
    AppError totalsAfterReading(const AppError &readError);
    // Reads File1 again for a command that counts no totals: a list emptied by a failed reading
    // is counted, so panels 1 and 2 never describe entries it no longer shows.
    AppError relist();
    void razdetails();
    // The selection details' reset as the folder change (preview kept) and the hidden-files
    // display (Check8 kept) vary it.
    void clearDetails(bool clearPreview, bool clearCheck8);
    // The file list's tooltip, set again by the folder change and deselect.
    void setSourceToolTip();

    void driveChange();
    void folderChange();
    void dirClick();
    void filterChange();

private:
    QByteArray folderForDrive(int driveIndex) const;
    void followDriveOfFolder();

    Form1Ui &m_ui;
    StateRecord &m_state;
    const FileSystem &m_fileSystem;
    Dialogs &m_dialogs;
    bool m_revertingDrive = false;
};
