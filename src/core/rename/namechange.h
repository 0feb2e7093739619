// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rename/extensionmode.h"
#include "core/rename/namemode.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Which part of the names a change run transforms.
enum class ChangeKind { Name, Extension, Both };

// The settings of one change run, read from the window once.
struct ChangeSettings
{
    ChangeKind kind = ChangeKind::Name;
    std::optional<NameMode> nameMode;           // none: the base is kept
    std::optional<ExtensionMode> extensionMode; // none: the extension is kept
    QString newNameText;                        // the name text
    QString newExtensionText;                   // the extension text
};

struct NewName
{
    QString base;      // the new base name
    QString extension; // the new extension
    // base + "." + extension, the dot left out when the extension is empty, as bytes.
    QByteArray fileName;
};

// The new name of a listed file: the transformations the kind asks for applied to its split.
NewName computeNewName(const ChangeSettings &settings, const QByteArray &listedName,
                       const NameInputs &inputs);

// Whether the settings need the clock, or the file's last-write time, for each name.
bool changeReadsClock(const ChangeSettings &settings);
bool changeReadsFileTime(const ChangeSettings &settings);
// Whether the new names carry the running number.
bool changeUsesNumber(const ChangeSettings &settings);

// A name that stays a file name inside its folder: not empty, not "." nor "..", with no "/"
// nor NUL. Anything else would move the file or name no file.
bool isPlainFileName(const QByteArray &name);

// The preview's text: base and extension always with a dot between them.
QString previewText(const NewName &name);
