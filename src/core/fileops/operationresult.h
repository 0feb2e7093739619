// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The result numbers of the folder copy, move and delete, the one place they are kept. The
// numbers follow the system's own where it has one for the same failure.
namespace OperationResult {
enum : int {
    Success = 0,
    SourceNotFound = 2,            // the folder to act on is not there
    AccessDenied = 5,              // permission refused on a file or folder
    TargetExists = 80,             // the destination already holds an entry of that name
    DiskFull = 112,                // no room left on the destination
    SameFolder = 113,              // the destination entry is the source itself
    DestinationInsideSource = 118, // the destination is the source or lies below it
    OtherVolumeInside = 1006,      // a volume is mounted inside the folder: left as it was
    Cancelled = 1223,              // the user cancelled in the progress window
    SystemErrorBase = 10000,       // any other failure: 10000 + the system's error number
};
} // namespace OperationResult
