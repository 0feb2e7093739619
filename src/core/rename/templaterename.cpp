// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/templaterename.h"

#include "core/rename/filenametext.h"
#include "core/rename/namechange.h"
#include "core/rename/namesafety.h"

// The templates and the find and replace are parsed once here. Only the first fault is recorded,
// in the order name, extension, find, replace, so the window points at a single box.
TemplateRename::TemplateRename(const TemplateSettings &settings, const VolumeNaming &volume,
                               const QString &folderName)
    : m_name(settings.nameTemplate), m_extension(settings.extensionTemplate),
      m_findReplace(settings.findReplace), m_maxNameBytes(volume.maxNameBytes)
{
    m_context.folderName = folderName;
    m_context.counter = settings.counter;
    m_context.takenFallsBackToModified = settings.takenFallsBackToModified;
    m_context.windowsCharacters = volume.windowsCharacters;
    // The replacement goes through safeReplacement with the volume's character rule once, so every
    // file of the run uses the same replacement.
    m_context.replacement =
        NameSafety::safeReplacement(settings.replacement, volume.windowsCharacters);
    if (m_name.error().isError()) {
        m_faultField = TemplateField::Name;
        m_fault = m_name.error();
    } else if (m_extension.error().isError()) {
        m_faultField = TemplateField::Extension;
        m_fault = m_extension.error();
    } else if (!m_findReplace.error().isEmpty()) {
        // A negative error position puts the fault in the replace box, which is then reported at
        // position 0.
        const bool inFind = m_findReplace.errorPosition() >= 0;
        m_faultField = inFind ? TemplateField::Find : TemplateField::Replace;
        m_fault = {inFind ? m_findReplace.errorPosition() : 0, m_findReplace.error()};
    }
}

// Only the two templates add needs; the find and replace asks nothing of the file.
TemplateNeeds TemplateRename::needs() const
{
    TemplateNeeds needs = m_name.needs();
    needs.add(m_extension.needs());
    return needs;
}

TemplateResult TemplateRename::newName(const TemplateFile &file, qsizetype index) const
{
    TemplateResult result;
    // While the settings hold a fault, every file is refused with InvalidName and no template is
    // expanded.
    if (!isValid()) {
        result.refusal = TemplateRefusal::InvalidName;
        return result;
    }
    // The texts of each file are made in room kept by the thread from file to file: a run makes
    // them for every file, on more than one thread.
    thread_local QString expandedBase;
    thread_local QString expandedExtension;
    // Both buffers still hold the previous file's texts on this thread, so they are emptied before
    // each expansion.
    expandedBase.truncate(0);
    expandedExtension.truncate(0);
    TemplateRefusal refusal = TemplateRefusal::None;
    m_name.appendExpanded(file, m_context, index, &refusal, &expandedBase);
    // The find and replace acts on the expanded base only; the extension is never searched.
    const QString base = m_findReplace.apply(expandedBase);
    TemplateRefusal extensionRefusal = TemplateRefusal::None;
    m_extension.appendExpanded(file, m_context, index, &extensionRefusal, &expandedExtension);
    const QString &extension = expandedExtension;
    // When both templates refuse, the name template's refusal is the one reported.
    if (refusal == TemplateRefusal::None)
        refusal = extensionRefusal;
    // joined runs only when neither template refused, and it may set a refusal of its own.
    const QString name =
        refusal == TemplateRefusal::None ? joined(base, extension, &refusal) : QString();
    if (refusal != TemplateRefusal::None) {
        result.refusal = refusal;
        return result;
    }
    result.newName = FileNameText::toName(name);
    // A name that toName turns into something other than a plain file name is cleared and refused
    // with InvalidName, so a refused result never carries a name.
    if (!isPlainFileName(result.newName)) {
        result.newName.clear();
        result.refusal = TemplateRefusal::InvalidName;
    }
    return result;
}

// Forbidden characters are replaced in the base and the extension separately, before any length is
// counted.
QString TemplateRename::joined(const QString &rawBase, const QString &rawExtension,
                               TemplateRefusal *refusal) const
{
    const bool windows = m_context.windowsCharacters;
    const QString &with = m_context.replacement;
    QString base = NameSafety::nameCharacters(rawBase, windows, with);
    const QString extension = NameSafety::nameCharacters(rawExtension, windows, with);
    // A name made of its extension alone would hide the file.
    if (base.isEmpty()) {
        *refusal = TemplateRefusal::EmptyName;
        return QString();
    }
    // No UTF-16 unit takes more than three bytes: most names need no counting.
    const bool surelyFits = 3 * (base.size() + extension.size()) + 1 <= m_maxNameBytes;
    // The extension's bytes include its dot; they are left at 0 when there is no extension or the
    // name surely fits.
    const qsizetype extensionBytes =
        extension.isEmpty() || surelyFits ? 0 : 1 + NameSafety::byteLength(extension);
    if (!surelyFits && NameSafety::byteLength(base) + extensionBytes > m_maxNameBytes) {
        // Only the base is cut, and the extension is never shortened: for a limit of 255 and
        // "jpeg" (5 bytes with the dot), the base is cut to 250 bytes.
        base = NameSafety::cutToBytes(base, m_maxNameBytes - extensionBytes);
        // A cut between two words leaves no space before the dot.
        while (base.endsWith(u' '))
            base.chop(1);
        // A base that is cut to nothing, or that was only spaces after the cut, is refused as
        // NameTooLong rather than leaving a name of its extension alone.
        if (base.isEmpty()) {
            *refusal = TemplateRefusal::NameTooLong;
            return QString();
        }
    }
    return extension.isEmpty() ? base : base + u'.' + extension;
}
