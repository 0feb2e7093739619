// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/registry.h"

#include <QHash>

// A registry with one key, HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion, and
// the values a test puts in it (names in lower case).
class FakeRegistry : public Registry
{
public:
    bool hasKey(quint32 root, const QString &subKey) const override;
    std::optional<RegistryValue> value(quint32 root, const QString &subKey,
                                       const QString &name) const override;
    void setString(const QString &name, const QString &text);

    QHash<QString, RegistryValue> values;
};
