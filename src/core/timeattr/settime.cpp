// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeattr/settime.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace SetTime {

namespace {

// Wider than any offset from UTC and any change of offset a zone ever made (a whole day, when
// islands moved across the date line).
constexpr qint64 Around = 3 * 24 * 3600;

int offsetAt(const QTimeZone &zone, qint64 instant)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC));
}

} // namespace

qint64 toFileTime(QDate date, QTime time, const QTimeZone &zone)
{
    // The typed reading counted as if it were UTC; the instant is that minus the offset.
    const qint64 wall = QDateTime(date, QTime(time.hour(), time.minute(), time.second()), Qt::UTC)
                            .toSecsSinceEpoch();
    const QDateTime from = QDateTime::fromSecsSinceEpoch(wall - Around, Qt::UTC);
    const QTimeZone::OffsetDataList changes = zone.transitions(from, from.addSecs(2 * Around));
    QList<int> offsets = {offsetAt(zone, wall - Around)};
    for (const QTimeZone::OffsetData &change : changes)
        offsets.append(change.offsetFromUtc);
    // Each offset in force nearby whose instant does show the typed reading; the first.
    std::optional<qint64> first;
    for (int offset : offsets) {
        const qint64 instant = wall - offset;
        if (offsetAt(zone, instant) == offset && (!first || instant < *first))
            first = instant;
    }
    if (first)
        return *first;
    // Skipped: the reading lies in the gap a change opened.
    for (const QTimeZone::OffsetData &change : changes) {
        const qint64 at = change.atUtc.toSecsSinceEpoch();
        const int before = offsetAt(zone, at - 1);
        if (at + before <= wall && wall < at + change.offsetFromUtc)
            return wall - before;
    }
    return wall - offsets.first();
}

bool kept(Stamp stamp, qint64 asked, qint64 readBack)
{
    const qint64 step = stamp == Stamp::LastAccess ? 24 * 3600 : 2;
    return readBack <= asked && asked - readBack < step;
}

} // namespace SetTime
