// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/namechange.h"

#include "core/common/namesplit.h"
#include "core/rename/filenametext.h"

namespace {

bool isPlainAscii(QChar c)
{
    return c.unicode() < 0x80 && c != u'\r';
}

// The name split, without a character-boundary search for the usual short ASCII extension: a
// run of ASCII characters other than CR splits into one character each, and a fourth one that
// is ASCII too cannot join the third.
NameParts split(const QString &name)
{
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0)
        return {name, QString()};
    const qsizetype rest = name.size() - dot - 1;
    const qsizetype checked = qMin<qsizetype>(rest, 4);
    for (qsizetype i = 0; i < checked; ++i)
        if (!isPlainAscii(name.at(dot + 1 + i)))
            return splitName(name);
    return {name.left(dot), name.mid(dot + 1, 3)};
}

} // namespace

NewName computeNewName(const ChangeSettings &settings, const QByteArray &listedName,
                       const NameInputs &inputs)
{
    const NameParts parts = split(FileNameText::toText(listedName));
    NewName result{parts.base, parts.extension, {}};
    if (settings.kind != ChangeKind::Extension && settings.nameMode)
        result.base = transformName(*settings.nameMode, parts.base, inputs);
    if (settings.kind != ChangeKind::Name && settings.extensionMode)
        result.extension =
            transformExtension(*settings.extensionMode, parts.extension, settings.newExtensionText);
    if (result.extension.isEmpty()) {
        result.fileName = FileNameText::toName(result.base);
        return result;
    }
    // One allocation for the joined name: this runs once per file of a change run.
    QString full;
    full.reserve(result.base.size() + 1 + result.extension.size());
    full.append(result.base).append(u'.').append(result.extension);
    result.fileName = FileNameText::toName(full);
    return result;
}

bool changeReadsClock(const ChangeSettings &settings)
{
    return settings.kind != ChangeKind::Extension && settings.nameMode &&
           nameModeReadsClock(*settings.nameMode);
}

bool changeReadsFileTime(const ChangeSettings &settings)
{
    return settings.kind != ChangeKind::Extension && settings.nameMode &&
           nameModeReadsFileTime(*settings.nameMode);
}

bool changeUsesNumber(const ChangeSettings &settings)
{
    if (settings.kind == ChangeKind::Extension || !settings.nameMode)
        return false;
    switch (*settings.nameMode) {
    case NameMode::ReplaceByText:
    case NameMode::ReplaceBySystemDate:
    case NameMode::ReplaceBySystemTime:
    case NameMode::ReplaceBySystemDateTime:
    case NameMode::ReplaceByFileDate:
    case NameMode::ReplaceByFileTime:
    case NameMode::ReplaceByFileDateTime:
        return true;
    default:
        return false;
    }
}

bool isPlainFileName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

QString previewText(const NewName &name)
{
    return FileNameText::forDisplay(name.base + u'.' + name.extension);
}
