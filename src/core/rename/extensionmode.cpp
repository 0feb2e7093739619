// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/extensionmode.h"

#include "core/rename/casechange.h"

#include <array>
#include <utility>

namespace {

using Entry = std::pair<const char16_t *, ExtensionMode>;

// Maps the French texts of the extension list to ExtensionMode and turns an extension by that
// mode. The lookup compares the text exactly, case included, against the seven texts in Modes, in
// order. The six case modes hand the extension to changeCase with the matching CaseChange;
// ReplaceByText, and any value the switch does not name, returns the typed text in place of the
// extension.
constexpr std::array<Entry, 7> Modes = {{
    {u"1er lettre en Maj + Ext en Minuscule", ExtensionMode::FirstUpperRestLower},
    {u"1er lettre en Min + Ext en Majuscule", ExtensionMode::FirstLowerRestUpper},
    {u"Extension actuelle en Majuscule", ExtensionMode::AllUpper},
    {u"Extension actuelle en Minuscule", ExtensionMode::AllLower},
    {u"Première lettre en Minuscule", ExtensionMode::FirstLower},
    {u"Première lettre en Majuscule", ExtensionMode::FirstUpper},
    {u"Remplace par autre Extension", ExtensionMode::ReplaceByText},
}};

} // namespace

std::optional<ExtensionMode> extensionModeFromText(const QString &text)
{
    // A text matching none, such as a list text with a trailing space, gives nullopt.
    for (const auto &[modeText, mode] : Modes)
        if (text == QStringView(modeText))
            return mode;
    return std::nullopt;
}

QString transformExtension(ExtensionMode mode, const QString &extension, const QString &typed)
{
    switch (mode) {
    case ExtensionMode::FirstUpperRestLower:
        return changeCase(CaseChange::FirstUpperRestLower, extension);
    case ExtensionMode::FirstLowerRestUpper:
        return changeCase(CaseChange::FirstLowerRestUpper, extension);
    case ExtensionMode::AllUpper:
        return changeCase(CaseChange::AllUpper, extension);
    case ExtensionMode::AllLower:
        return changeCase(CaseChange::AllLower, extension);
    case ExtensionMode::FirstLower:
        return changeCase(CaseChange::FirstLower, extension);
    case ExtensionMode::FirstUpper:
        return changeCase(CaseChange::FirstUpper, extension);
    case ExtensionMode::ReplaceByText:
        break;
    }
    // The typed text is returned whole, even when empty.
    return typed;
}
