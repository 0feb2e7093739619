// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/namemode.h"

#include "core/rename/datetimepieces.h"

#include <array>
#include <utility>

namespace {

using Entry = std::pair<const char16_t *, NameMode>;

// Each list text is matched to its mode exactly, accents and case included. The entries run in the
// same order as the NameMode values.
constexpr std::array<Entry, 21> Modes = {{
    {u"1er lettre en Maj + Nom en Minuscule", NameMode::FirstUpperRestLower},
    {u"1er lettre en Min + Nom en Majuscule", NameMode::FirstLowerRestUpper},
    {u"Nom actuel en Majuscule", NameMode::AllUpper},
    {u"Nom actuel en Minuscule", NameMode::AllLower},
    {u"Première lettre en Minuscule", NameMode::FirstLower},
    {u"Première lettre en Majuscule", NameMode::FirstUpper},
    {u"Remplace par Texte", NameMode::ReplaceByText},
    {u"Date Système + le nom actuel", NameMode::SystemDateThenName},
    {u"Nom actuel + Date Système", NameMode::NameThenSystemDate},
    {u"Heure Système + le nom actuel", NameMode::SystemTimeThenName},
    {u"Nom actuel + Heure Système", NameMode::NameThenSystemTime},
    {u"Remplace par Date Système", NameMode::ReplaceBySystemDate},
    {u"Remplace par Heure Système", NameMode::ReplaceBySystemTime},
    {u"Remplace par Date et Heure Système", NameMode::ReplaceBySystemDateTime},
    {u"Date Fichier + le nom actuel", NameMode::FileDateThenName},
    {u"Nom actuel + Date Fichier", NameMode::NameThenFileDate},
    {u"Heure Fichier + le nom actuel", NameMode::FileTimeThenName},
    {u"Nom actuel + Heure Fichier", NameMode::NameThenFileTime},
    {u"Remplace par Date Fichier", NameMode::ReplaceByFileDate},
    {u"Remplace par Heure Fichier", NameMode::ReplaceByFileTime},
    {u"Remplace par Date et Heure Fichier", NameMode::ReplaceByFileDateTime},
}};

// Only the six case modes give a value here. Any other mode gives nullopt, and transformName then
// goes on to its next checks.
std::optional<QString> caseChanged(NameMode mode, const QString &base)
{
    switch (mode) {
    case NameMode::FirstUpperRestLower:
        return changeCase(CaseChange::FirstUpperRestLower, base);
    case NameMode::FirstLowerRestUpper:
        return changeCase(CaseChange::FirstLowerRestUpper, base);
    case NameMode::AllUpper:
        return changeCase(CaseChange::AllUpper, base);
    case NameMode::AllLower:
        return changeCase(CaseChange::AllLower, base);
    case NameMode::FirstLower:
        return changeCase(CaseChange::FirstLower, base);
    case NameMode::FirstUpper:
        return changeCase(CaseChange::FirstUpper, base);
    default:
        return std::nullopt;
    }
}

QString withSystemPieces(NameMode mode, const QString &base, const NameInputs &in)
{
    using namespace DateTimePieces;
    // Both pieces come from the one `now` read for this name, so a date and a time joined by
    // ReplaceBySystemDateTime always describe the same instant.
    const QString date = systemDate(in.now.date());
    const QString time = systemTime(in.now.time());
    switch (mode) {
    case NameMode::SystemDateThenName:
        return date + base;
    case NameMode::NameThenSystemDate:
        return base + date;
    case NameMode::SystemTimeThenName:
        return time + base;
    case NameMode::NameThenSystemTime:
        return base + time;
    case NameMode::ReplaceBySystemDate:
        // The Replace modes throw the base away and add numberSuffix so that the files of one run
        // still differ. Modes that keep the base add no number.
        return date + in.numberSuffix;
    case NameMode::ReplaceBySystemTime:
        return time + in.numberSuffix;
    default:
        // The default branch stands for ReplaceBySystemDateTime: date then time, with no separator
        // added here.
        return date + time + in.numberSuffix;
    }
}

// Reached for every mode that is neither a case mode, ReplaceByText nor a clock mode, so the
// default branch is ReplaceByFileDateTime. Every piece is cut from the one fileDateTime text.
QString withFilePieces(NameMode mode, const QString &base, const NameInputs &in)
{
    using namespace DateTimePieces;
    const QString &text = in.fileDateTime;
    switch (mode) {
    case NameMode::FileDateThenName:
        return fileDate(text) + base;
    case NameMode::NameThenFileDate:
        return base + fileDate(text);
    case NameMode::FileTimeThenName:
        return fileTime(text) + base;
    case NameMode::NameThenFileTime:
        return base + fileTime(text);
    case NameMode::ReplaceByFileDate:
        return fileDate(text) + in.numberSuffix;
    case NameMode::ReplaceByFileTime:
        return fileTime(text) + in.numberSuffix;
    default:
        return fileDateAndTime(text) + in.numberSuffix;
    }
}

} // namespace

// A linear search over the 21 entries; any text not in the list, an empty one included, gives
// nullopt.
std::optional<NameMode> nameModeFromText(const QString &text)
{
    for (const auto &[modeText, mode] : Modes)
        if (text == QStringView(modeText))
            return mode;
    return std::nullopt;
}

bool nameModeReadsClock(NameMode mode)
{
    // Relies on the enum order: the seven system modes must stay contiguous from
    // SystemDateThenName to ReplaceBySystemDateTime.
    return mode >= NameMode::SystemDateThenName && mode <= NameMode::ReplaceBySystemDateTime;
}

bool nameModeReadsFileTime(NameMode mode)
{
    // Every mode from FileDateThenName to the end of the enum counts as a file mode, so a value
    // appended after ReplaceByFileDateTime would count as one too.
    return mode >= NameMode::FileDateThenName;
}

// The checks run in this order: case change, then fixed text, then the clock, then the file time
// as the last case. For example, AllUpper turns base "photo" into "PHOTO", and ReplaceByText with
// text "vacances" and suffix "_3" gives "vacances_3".
QString transformName(NameMode mode, const QString &base, const NameInputs &inputs)
{
    if (const std::optional<QString> changed = caseChanged(mode, base))
        return *changed;
    if (mode == NameMode::ReplaceByText)
        return inputs.text + inputs.numberSuffix;
    if (nameModeReadsClock(mode))
        return withSystemPieces(mode, base, inputs);
    return withFilePieces(mode, base, inputs);
}
