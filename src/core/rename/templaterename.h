// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/findreplace.h"
#include "core/rename/nametemplate.h"
#include "core/rename/volumenaming.h"

#include <QByteArray>
#include <QString>

// What the user set for a run of "Renommage avancé".
struct TemplateSettings
{
    QString nameTemplate = QStringLiteral("[nom]");
    QString extensionTemplate = QStringLiteral("[ext]");
    FindReplaceSettings findReplace;
    CounterSettings counter;
    bool takenFallsBackToModified = false;
    QString replacement = QStringLiteral("_"); // "Remplacer les caractères interdits par"
};

// Which box of the window a fault is in.
enum class TemplateField { None, Name, Extension, Find, Replace };

// The new name of one file, or why it gets none.
struct TemplateResult
{
    QByteArray newName; // empty when refused
    TemplateRefusal refusal = TemplateRefusal::None;
    QString reason() const { return refusalText(refusal); }
};

// Both templates, the find and replace and the safety rules of the volume, prepared once; then
// one call per file gives its new name: the name template expanded, the find and replace
// applied to it, the forbidden characters replaced, the extension joined with a dot only when
// it is not empty, and the name cut to the volume's limit in bytes before the extension.
class TemplateRename
{
public:
    TemplateRename(const TemplateSettings &settings, const VolumeNaming &volume,
                   const QString &folderName);

    // The first fault of the settings (templates first, then the expression): which box, where
    // in it and why. Nothing can be renamed while there is one.
    TemplateField faultField() const { return m_faultField; }
    TemplateError fault() const { return m_fault; }
    bool isValid() const { return m_faultField == TemplateField::None; }

    TemplateNeeds needs() const;

    // The new name of the file at `index` (from 0, in list order).
    TemplateResult newName(const TemplateFile &file, qsizetype index) const;

private:
    QString joined(const QString &base, const QString &extension, TemplateRefusal *refusal) const;

    NameTemplate m_name, m_extension;
    FindReplace m_findReplace;
    TemplateContext m_context;
    int m_maxNameBytes;
    TemplateField m_faultField = TemplateField::None;
    TemplateError m_fault;
};
