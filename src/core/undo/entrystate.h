// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// What an undo compares and puts back of an entry, and how the journal writes it in a step's
// `from` and `to` (or a `made` line): short texts of numbers, so that a state read back is the
// state written, nanoseconds included.

// Last access and last write times, seconds since 1970 UTC and nanoseconds.
struct EntryTimes
{
    qint64 accessSeconds = 0, accessNanoseconds = 0;
    qint64 writeSeconds = 0, writeNanoseconds = 0;
    bool operator==(const EntryTimes &) const = default;
    // "1700000000.123456789 1700000001.000000000"
    QByteArray encoded() const;
    static std::optional<EntryTimes> decoded(const QByteArray &text);
};

// Permission bits, the user.DOSATTRIB value (or its absence) and the line of the folder's
// ".hidden".
struct EntryAttributes
{
    quint32 mode = 0; // permission bits with set-user-id, set-group-id and sticky
    bool stored = false;
    QByteArray storedValue;
    bool listedHidden = false;
    bool operator==(const EntryAttributes &) const = default;
    // "644 - 0" (no user.DOSATTRIB) or "444 307832 1" (its value in hex)
    QByteArray encoded() const;
    static std::optional<EntryAttributes> decoded(const QByteArray &text);
};

// The file a copy made: the same inode, size and last write time, or another file.
struct EntryIdentity
{
    quint64 device = 0, inode = 0;
    qint64 size = 0;
    qint64 writeSeconds = 0, writeNanoseconds = 0;
    bool operator==(const EntryIdentity &) const = default;
    QByteArray encoded() const;
};

struct EntryState
{
    EntryIdentity identity;
    EntryTimes times;
    EntryAttributes attributes;
};
