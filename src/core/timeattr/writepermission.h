// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The write bits behind the "Lecture seule" box.
namespace WritePermission {

// The permission bits (07777) a file of `mode` takes for the read-only box. Ticked: every
// write bit goes. Cleared on a file with no write bit: each class that may read the file
// (owner, group, others) gets its write bit back unless `umask` withholds it, so that 0664
// made read-only comes back as 0664 under a umask of 002; when that gives nothing (no class
// may read, or the umask withholds all), the owner's alone, so that the file is no longer
// read-only. A file that already has a write bit keeps its mode.
quint32 modeFor(quint32 mode, bool readOnly, quint32 umask);

// The umask in the text of /proc/self/status (its "Umask:" line, octal); none when the line
// is missing or malformed, as on kernels before 4.7.
std::optional<quint32> umaskFromStatus(const QByteArray &status);

} // namespace WritePermission
