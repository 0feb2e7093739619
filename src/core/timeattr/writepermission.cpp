// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeattr/writepermission.h"

namespace WritePermission {

quint32 modeFor(quint32 mode, bool readOnly, quint32 umask)
{
    mode &= 07777;
    if (readOnly)
        return mode & ~quint32(0222);
    if (mode & 0222)
        return mode;
    // A class's write bit sits one place to the right of its read bit.
    const quint32 given = ((mode & 0444) >> 1) & ~umask;
    // Each read bit shifted right becomes that class's write bit: 0444 under umask 022 gives 0222
    // & ~022 = 0200, so the result is 0644; under umask 0777 nothing is left and the owner's 0200
    // is used.
    return mode | (given ? given : quint32(0200));
}

std::optional<quint32> umaskFromStatus(const QByteArray &status)
{
    static const QByteArray Key = "Umask:";
    // Matched only at the start of the text or right after a line break, never inside another
    // line.
    qsizetype start = status.startsWith(Key) ? 0 : status.indexOf("\n" + Key);
    if (start < 0)
        return std::nullopt;
    start += status.at(start) == '\n' ? Key.size() + 1 : Key.size();
    const qsizetype end = status.indexOf('\n', start);
    bool ok = false;
    const uint value = status.mid(start, end < 0 ? -1 : end - start).trimmed().toUInt(&ok, 8);
    if (!ok || value > 0777)
        return std::nullopt;
    return value;
}

} // namespace WritePermission
