// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"
#include "core/undo/entrystate.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The state of an entry that an undo reads before a change and puts back, on Linux.
namespace EntryStateFile {

AppError read(const QByteArray &path, EntryState *state);
// The state of each of `names` inside `folder`, its ".hidden" read once.
QList<std::optional<EntryState>> readAll(const QByteArray &folder, const QList<QByteArray> &names);
// The identity and times alone.
AppError readTimes(const QByteArray &path, EntryState *state);
// readTimes of each of `names` inside `folder`.
QList<std::optional<EntryState>> readAllTimes(const QByteArray &folder,
                                              const QList<QByteArray> &names);
AppError treeFingerprint(const QByteArray &folder, QByteArray *fingerprint);
AppError putBackTimes(const QByteArray &path, const EntryTimes &times);
AppError putBackAttributes(const QByteArray &path, const EntryAttributes &attributes);

} // namespace EntryStateFile
