// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registryreader.h"

#include "core/about/registrypath.h"
#include "core/about/registrytexts.h"
#include "platform/registry.h"

// The destructor is defined here, out of line, so the abstract Registry class has one place to
// emit its virtual table.
Registry::~Registry() = default;

namespace {

// The larger buffer of the generic query: 1024 bytes, terminating zero included.
constexpr qsizetype ValueBufferLength = 1024;

} // namespace

// The result is built in stages. A parse error is recorded first. The value stays empty when no
// root was parsed. Otherwise it is "Error", and it is replaced only when the key exists, the value
// is a string, and its text fits the buffer.
RegistryReader::StringResult RegistryReader::readString(const QString &path,
                                                        const QString &valueName) const
{
    StringResult result;
    const RegistryPath parsed = parseRegistryPath(path);
    // A malformed path still goes on to be read when a root could be parsed, so both formatError
    // and value may be filled.
    if (!parsed.wellFormed)
        result.formatError = incorrectFormatText(path);
    if (parsed.root == RegistryRoot::None)
        return result;
    // "Error" is set only past this point, so a path without a root returns an empty value rather
    // than "Error".
    result.value = RegistryTexts::Error;
    if (!m_registry.hasKey(parsed.root, parsed.subKey))
        return result;
    const std::optional<RegistryValue> value =
        m_registry.value(parsed.root, parsed.subKey, valueName);
    if (!value || value->type != RegistryType::String)
        return result;
    const QString text = QString::fromUtf8(value->data);
    // Length is counted in UTF-16 units plus one for the terminating zero, and it must not exceed
    // StringBufferLength. Longer text reads as "Error".
    if (text.size() + 1 > RegistryTexts::StringBufferLength)
        return result;
    result.value = RegistryTexts::stringQueryText(text);
    return result;
}

bool RegistryReader::getKeyValue(quint32 root, const QString &keyName, const QString &valueName,
                                 QString *value) const
{
    const std::optional<RegistryValue> found = m_registry.hasKey(root, keyName)
                                                   ? m_registry.value(root, keyName, valueName)
                                                   : std::nullopt;
    // Byte count plus terminator must fit 1024. So 1023 bytes of data pass, and 1024 bytes fail
    // and clear *value.
    if (!found || found->data.size() + 1 > ValueBufferLength) {
        value->clear();
        return false;
    }
    // A Binary value passes the checks but matches neither branch. It returns true with *value
    // untouched.
    if (found->type == RegistryType::String)
        *value = QString::fromUtf8(found->data);
    else if (found->type == RegistryType::DWord)
        *value = RegistryTexts::dwordText(found->data);
    return true;
}
