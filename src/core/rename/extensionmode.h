// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The 7 extension modes of extensionModeList.
enum class ExtensionMode {
    FirstUpperRestLower,
    FirstLowerRestUpper,
    AllUpper,
    AllLower,
    FirstLower,
    FirstUpper,
    ReplaceByText,
};

// The mode whose list text is exactly `text`.
std::optional<ExtensionMode> extensionModeFromText(const QString &text);

// The new extension from the split extension and newExtensionText as typed (taken whole).
QString transformExtension(ExtensionMode mode, const QString &extension, const QString &typed);
