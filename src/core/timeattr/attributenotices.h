// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The texts the attribute command shows after a run, beyond the error catalogue's.
namespace AttributeNotices {

// The names among `names` that begin with ".", which Linux shows as hidden whatever is
// stored; none when `attributes` keeps the hidden bit.
QList<QByteArray> dotNamesLeftHidden(const QList<QByteArray> &names, quint32 attributes);

// "« .profile » reste caché : son nom commence par un point." for the names above, one
// sentence for the whole run; empty for no names.
QString stillHidden(const QList<QByteArray> &names);

// The folder's ".hidden" could not be rewritten (`reason`: the catalogue's text): the other
// attributes are stored, but the file managers still show the names made hidden
// (`hidden` true), or the file still hides the names made visible.
QString hiddenListNotWritten(const QString &folder, const QList<QByteArray> &names, bool hidden,
                             const QString &reason);

} // namespace AttributeNotices
