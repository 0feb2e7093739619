// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/registry.h"

#include <QStringList>

#include <unistd.h>

#include <sys/types.h>

// The registry stand-in on Linux. It holds three values and nothing else:
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion ProductName (PRETTY_NAME of
// os-release) and RegisteredOwner (the user's full name from the password database, else the
// login name), and HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO PATH (the first
// system-information program found on PATH).
class LinuxRegistry : public Registry
{
public:
    explicit LinuxRegistry(QStringList osReleaseFiles = {QStringLiteral("/etc/os-release"),
                                                         QStringLiteral("/usr/lib/os-release")},
                           uid_t user = ::getuid());

    bool hasKey(quint32 root, const QString &subKey) const override;
    std::optional<RegistryValue> value(quint32 root, const QString &subKey,
                                       const QString &name) const override;

private:
    std::optional<QString> productName() const;
    std::optional<QString> registeredOwner() const;
    std::optional<QString> sysInfoPath() const;

    QStringList m_osReleaseFiles;
    uid_t m_user;
};
