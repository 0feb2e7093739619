// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The predefined root keys, by their usual handle values.
namespace RegistryRoot {
constexpr quint32 None = 0;
constexpr quint32 ClassesRoot = 0x80000000;
constexpr quint32 CurrentUser = 0x80000001;
constexpr quint32 LocalMachine = 0x80000002;
constexpr quint32 Users = 0x80000003;
constexpr quint32 PerformanceData = 0x80000004;
constexpr quint32 CurrentConfig = 0x80000005;
constexpr quint32 DynData = 0x80000006;
} // namespace RegistryRoot

// A textual registry path such as "HKEY_LOCAL_MACHINE\Software\...", split at its first "\".
struct RegistryPath
{
    bool wellFormed = false; // false: ends with "\" or does not begin with "HKEY_"
    QString rootName;
    QString subKey;
    quint32 root = RegistryRoot::None; // None for an unknown root name or a malformed path
};

RegistryPath parseRegistryPath(const QString &path);

// The root key for its name, compared exactly; None for any other name.
quint32 registryRootKey(const QString &name);

// The text shown for a malformed path: "Incorrect Format:", two line feeds, the path.
QString incorrectFormatText(const QString &path);
