// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The date a picture was taken, from the texts its metadata holds.
namespace TakenDate {

// An EXIF date ("2024:07:14 18:30:05") or an XMP date ("2024-07-14T18:30:05+02:00",
// "2024-07-14T18:30", "2024-07-14", "2024-07", "2024") as the wall-clock time written, in a
// UTC QDateTime; a zone offset is left out, missing parts are the first month, day or second.
// Invalid for anything else: blanks, zeros ("0000:00:00 00:00:00"), a day that does not exist.
QDateTime parse(const QString &text);

// The first text of `candidates` (in order of preference) that parses.
QDateTime firstValid(const QStringList &candidates);

} // namespace TakenDate
