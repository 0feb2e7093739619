// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class Registry;

// The value-reading routines of the About box over a Registry.
class RegistryReader
{
public:
    explicit RegistryReader(const Registry &registry) : m_registry(registry) {}

    struct StringResult
    {
        QString value;       // "Error" when the key or value cannot be read; empty for no root
        QString formatError; // the "Incorrect Format:" text for a malformed path, else empty
    };
    // A string value named by a full textual path such as "HKEY_LOCAL_MACHINE\Software\...".
    StringResult readString(const QString &path, const QString &valueName) const;

    // A value as text: a string as it is, a DWORD as decimal; other types leave *value as it
    // was. False, with *value emptied, when the key or value cannot be read.
    bool getKeyValue(quint32 root, const QString &keyName, const QString &valueName,
                     QString *value) const;

private:
    const Registry &m_registry;
};
