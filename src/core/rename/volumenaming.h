// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What names the volume the files are on accepts.
struct VolumeNaming
{
    bool windowsCharacters = false; // vfat, exFAT, NTFS refuse \ : * ? " < > | and controls
    int maxNameBytes = 255;
};
