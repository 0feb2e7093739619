// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// The text of a folder's ".hidden" file, the list of names the desktop file managers
// (Nautilus, Dolphin, Thunar, Nemo, Caja) leave out of their views: one name a line, compared
// byte for byte, nothing trimmed. Lines that are not ours are kept as they are and where they
// are, blank ones included.
namespace HiddenList {

// The names the text holds (its non-empty lines), in order.
QList<QByteArray> names(const QByteArray &text);
// The same as views into `text`, which must outlive them: no copy of each name.
QList<QByteArrayView> nameViews(QByteArrayView text);

// False for a name no line can hold: an empty one, or one with a line break in it.
bool canList(const QByteArray &name);

// The text with each of `added` that it does not hold yet as a line of its own at the end,
// in the order given; a name canList refuses is left out.
QByteArray withNames(const QByteArray &text, const QList<QByteArray> &added);

// The text without the lines that are one of `removed`; every other line stays, in order.
QByteArray withoutNames(const QByteArray &text, const QList<QByteArray> &removed);

// True when the text names nothing, so that the file can go.
bool namesNothing(const QByteArray &text);

} // namespace HiddenList
