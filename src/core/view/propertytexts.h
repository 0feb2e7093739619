// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The texts of the program's own properties window.
namespace PropertyTexts {

// Permission bits as "rwxr-xr-x", with s/S and t/T for set-id and sticky bits.
QString permissions(quint32 mode);

// The attribute word as the names of its set attributes, in French, or "Normal".
QString attributes(quint32 word);

// A size in bytes: "1234 octet(s)", with a rounded Kio/Mio/Gio figure in brackets above 1024.
QString size(qint64 bytes);

} // namespace PropertyTexts
