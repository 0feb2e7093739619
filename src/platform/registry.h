// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

enum class RegistryType : quint32 { String = 1, DWord = 4, Binary = 3 };

struct RegistryValue
{
    RegistryType type = RegistryType::String;
    QByteArray data; // a string's UTF-8 text without terminator; a DWORD's four bytes, low first
};

// A read-only registry: the keys and values the program asks for. Key and value names are
// compared without regard to case, as the registry does.
class Registry
{
public:
    virtual ~Registry();
    virtual bool hasKey(quint32 root, const QString &subKey) const = 0;
    virtual std::optional<RegistryValue> value(quint32 root, const QString &subKey,
                                               const QString &name) const = 0;
};
