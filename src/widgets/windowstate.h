// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Values the window's procedures share from one reaction to the next.
struct WindowState
{
    bool anySelected = false; // at least one file was selected when the details were shown
    bool oneSelected = false; // exactly one, whose name fills the name boxes
    qint64 visitIndex = 0;    // entry being visited; after a full pass, the number of entries
    int detailsOnClick = 0;   // 1: a change of the selection runs showSelectionDetails
    QByteArray folderPrefix;  // folder of fileList with its trailing "/" (renaming)
    int modeNeedsNoText = 0;  // 1: the mode last chosen needs no typed text
    QByteArray destination;
    QByteArray destinationMount;
    quint64 freeBytes = 0; // on the destination's disk, as last measured
};
