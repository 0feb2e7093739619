// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace RegistryTexts {

// The result shown for a value that cannot be read.
inline const QString Error = QStringLiteral("Error");

// A string query fills a buffer of 255 characters, terminating zero included: a value of up
// to 254 characters fits, a longer one makes the query fail.
constexpr qsizetype StringBufferLength = 255;

// The text a string query gives: the buffer was filled with spaces before the query, and
// trimming it takes the value's own leading spaces with them (its trailing ones stay, held
// in place by the terminating zero).
QString stringQueryText(const QString &value);

// A DWORD value's four bytes, least significant first, as unsigned decimal text; fewer bytes
// are taken as the low ones.
QString dwordText(const QByteArray &bytes);

} // namespace RegistryTexts
