// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/about/registrypath.h"

#include <array>
#include <utility>

RegistryPath parseRegistryPath(const QString &path)
{
    RegistryPath parsed;
    // A path with a trailing backslash or without the "HKEY_" prefix returns the default value:
    // wellFormed false, empty names and root None.
    if (path.endsWith(u'\\') || !path.startsWith(QLatin1String("HKEY_")))
        return parsed;
    parsed.wellFormed = true;
    // Only the first backslash splits, so "HKEY_USERS\a\b" gives rootName "HKEY_USERS" and subKey
    // "a\b". Without a backslash, the whole path is the root name and subKey stays empty.
    const qsizetype slash = path.indexOf(u'\\');
    if (slash >= 0) {
        parsed.rootName = path.left(slash);
        parsed.subKey = path.mid(slash + 1);
    } else {
        parsed.rootName = path;
    }
    // A well-formed path can still have an unknown root, such as "HKEY_FOO", which gets None.
    parsed.root = registryRootKey(parsed.rootName);
    return parsed;
}

quint32 registryRootKey(const QString &name)
{
    static const std::array<std::pair<const char *, quint32>, 7> roots = {{
        {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
        {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
        {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
        {"HKEY_USERS", RegistryRoot::Users},
        {"HKEY_PERFORMANCE_DATA", RegistryRoot::PerformanceData},
        {"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
        {"HKEY_DYN_DATA", RegistryRoot::DynData},
    }};
    for (const auto &[rootName, key] : roots) {
        // Exact comparison, case included: "hkey_users" matches no entry.
        if (name == QLatin1String(rootName))
            return key;
    }
    return RegistryRoot::None;
}

QString incorrectFormatText(const QString &path)
{
    return QStringLiteral("Incorrect Format:\n\n") + path;
}
