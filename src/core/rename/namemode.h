// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/casechange.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The 21 name modes of nameModeList.
enum class NameMode {
    FirstUpperRestLower,
    FirstLowerRestUpper,
    AllUpper,
    AllLower,
    FirstLower,
    FirstUpper,
    ReplaceByText,
    SystemDateThenName,
    NameThenSystemDate,
    SystemTimeThenName,
    NameThenSystemTime,
    ReplaceBySystemDate,
    ReplaceBySystemTime,
    ReplaceBySystemDateTime,
    FileDateThenName,
    NameThenFileDate,
    FileTimeThenName,
    NameThenFileTime,
    ReplaceByFileDate,
    ReplaceByFileTime,
    ReplaceByFileDateTime,
};

// What one new base name is built from, besides the current base.
struct NameInputs
{
    QString text;         // newNameText as typed
    QString numberSuffix; // the running number; empty when one file alone is selected
    QDateTime now;        // the clock, read once for this name (system modes)
    QString fileDateTime; // the file date-time text (file modes)
};

// The mode whose list text is exactly `text`.
std::optional<NameMode> nameModeFromText(const QString &text);
bool nameModeReadsClock(NameMode mode);
bool nameModeReadsFileTime(NameMode mode);

QString transformName(NameMode mode, const QString &base, const NameInputs &inputs);
