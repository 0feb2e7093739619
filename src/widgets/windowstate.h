// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Values the window's procedures share from one reaction to the next.
struct WindowState
{
    bool anySelected = false; // at least one file was selected when the details were shown
    bool oneSelected = false; // exactly one, whose name fills the name boxes
    QString lastNewName;      // the last new name made, folder included, as shown
    QString lastNewExtension; // the last new extension made, as shown
    qint64 visitIndex = 0;    // entry being visited; after a full pass, the number of entries
    int detailsOnClick = 0;   // 1: a change of the selection runs showSelectionDetails
    QByteArray folderPrefix;  // folder of fileList with its trailing "/" (renaming)
    int modeNeedsNoText = 0;  // 1: the mode last chosen needs no typed text
    QString lastExtension;    // extension of the last new name, as the change made it
    QByteArray destination;
    QByteArray destinationMount;
    quint64 sectorsPerCluster = 0;
    quint64 bytesPerSector = 0;
    quint64 freeClusters = 0;
    quint64 totalClusters = 0;
    quint64 freeBytes = 0;
};
