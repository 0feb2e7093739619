/*
 * Builds a renamed file's name. The listed name is split into base and extension, each part is
 * transformed as the settings choose, and the parts are rejoined and converted back to a file
 * name. Helper predicates tell whether a change needs the clock or the file's time, whether a
 * result names one plain entry, and the text a preview shows.
 */
#include "rename/namechange.h"

#include "app/namesplit.h"
#include "rename/filenametext.h"

NewName computeNewName(const ChangeSettings &settings, const QByteArray &listedName,
                       const NameInputs &inputs)
{
    const NameParts parts = splitName(FileNameText::toText(listedName));
    // fileName stays empty until the parts are rejoined below.
    NewName result{parts.base, parts.extension, {}};
    // A part is kept as listed when the change kind excludes it or no mode is set for it.
    if (settings.kind != ChangeKind::Extension && settings.nameMode)
        result.base = transformName(*settings.nameMode, parts.base, inputs);
    if (settings.kind != ChangeKind::Name && settings.extensionMode)
        result.extension =
            transformExtension(*settings.extensionMode, parts.extension, settings.text2);
    const QString full =
        result.extension.isEmpty() ? result.base : result.base + u'.' + result.extension;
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

bool isPlainFileName(const QByteArray &name)
{
    // Empty, ".", "..", any slash and NUL are refused. None of these names a single entry within
    // the folder.
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\0');
}

QString previewText(const NewName &name)
{
    // The dot is always written here, so an empty extension previews as "notes.".
    return FileNameText::forDisplay(name.base + u'.' + name.extension);
}
