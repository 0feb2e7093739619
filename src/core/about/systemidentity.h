// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Pure readings behind the registry stand-in's values.
namespace SystemIdentity {

// The value of `key` in an os-release file's content: KEY=value lines, the value bare or in
// single or double quotes (backslash escapes inside double quotes). Empty when absent.
QString osReleaseValue(const QByteArray &content, const QString &key);

// The owner's name from the password database: the full name (first comma-separated field of
// the GECOS field), else the login name.
QString ownerName(const QString &gecos, const QString &login);

// The system-information programs looked for on PATH, in this order.
QStringList sysInfoPrograms();

} // namespace SystemIdentity
