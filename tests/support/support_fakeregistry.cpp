// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/support_fakeregistry.h"

#include "core/about/registrypath.h"

bool FakeRegistry::hasKey(quint32 root, const QString &subKey) const
{
    // Only the LocalMachine root with this one subkey exists, matched without regard to case; any
    // other root or subkey is absent.
    return root == RegistryRoot::LocalMachine &&
           subKey.compare(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion"),
                          Qt::CaseInsensitive) == 0;
}

std::optional<RegistryValue> FakeRegistry::value(quint32 root, const QString &subKey,
                                                 const QString &name) const
{
    // Names are lowered before the lookup, so any casing finds a value stored by setString; an
    // absent key or name gives nullopt.
    if (!hasKey(root, subKey) || !values.contains(name.toLower()))
        return std::nullopt;
    return values.value(name.toLower());
}

void FakeRegistry::setString(const QString &name, const QString &text)
{
    // Stores the text as UTF-8 bytes of type String; a later call with the same name in any casing
    // replaces it.
    values.insert(name.toLower(), RegistryValue{RegistryType::String, text.toUtf8()});
}
