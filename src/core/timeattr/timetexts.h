// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

// The texts of the date and time panel: one tab's date, read from its picker, and the three
// texts of its hour, minute and second lists, which the user may also type.
namespace TimeTexts {

// The time of day the three texts name: whole numbers 0-23, 0-59 and 0-59, leading zeros
// and surrounding spaces accepted; nothing for any other text.
std::optional<QTime> timeOfDay(const QString &hour, const QString &minute, const QString &second);

// The composed text as the user would read it: "05/12/2001 9:7:3" (date text, a space, the
// three texts joined with ":").
QString composedText(const QString &dateText, const QString &hour, const QString &minute,
                     const QString &second);

// A display label: the date text, a space and "hh:mm:ss"; a time that is not valid is shown
// as typed, joined with ":".
QString displayText(const QString &dateText, const QString &hour, const QString &minute,
                    const QString &second);

// The message of a run stopped at `fileName`, whose disk could not keep a time asked: the dates
// that disk keeps, from `earliest` to `latest` (seconds since 1970 UTC) on the clocks of `zone`;
// without that range (earliest after latest) when the disk's limits could not be read.
QString unkeptText(const QString &fileName, qint64 earliest, qint64 latest, const QTimeZone &zone);

// The status bar's account of the files that kept their times: "3 fichier(s) inchangé(s) :
// lecture seule ou accès refusé".
QString unchangedText(qint64 count);

} // namespace TimeTexts
