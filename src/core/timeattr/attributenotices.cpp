// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/timeattr/attributenotices.h"

#include "core/common/attributetable.h"

namespace {

// Enough names to say which files are meant without filling the screen.
constexpr qsizetype NamesShown = 5;

// The guillemets are joined to the name with no-break spaces, so a line never breaks between a
// quote mark and the name.
QString quoted(const QString &name)
{
    return QStringLiteral("«\u00A0%1\u00A0»").arg(name);
}

// "« a », « b » et « c »", or "« a », … « e » et 3 autres fichiers" past NamesShown.
QString namedList(const QList<QByteArray> &names)
{
    // Only the first NamesShown names are converted from UTF-8 and quoted.
    QStringList shown;
    for (qsizetype i = 0; i < names.size() && i < NamesShown; ++i)
        shown << quoted(QString::fromUtf8(names[i]));
    // Eight names show five and leave 3: "… et 3 autres fichiers". Six names leave 1, and both %2
    // stay empty, giving "et 1 autre fichier".
    const qsizetype rest = names.size() - shown.size();
    if (rest > 0)
        return shown.join(QStringLiteral(", ")) +
               QStringLiteral(" et %1 autre%2 fichier%2").arg(rest).arg(rest > 1 ? "s" : "");
    // When all names are shown, the last one is joined with " et ", and a single name stands
    // alone.
    const QString last = shown.takeLast();
    return shown.isEmpty() ? last
                           : shown.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
}

} // namespace

namespace AttributeNotices {

// When the word keeps the hidden bit, the dot names are meant to be hidden, so none are reported.
// Otherwise every name starting with '.' is kept, in the given order.
QList<QByteArray> dotNamesLeftHidden(const QList<QByteArray> &names, quint32 attributes)
{
    QList<QByteArray> found;
    if (attributes & Attribute::Hidden)
        return found;
    for (const QByteArray &name : names)
        if (name.startsWith('.'))
            found.append(name);
    return found;
}

QString stillHidden(const QList<QByteArray> &names)
{
    if (names.isEmpty())
        return QString();
    // A single name takes the singular sentence; two or more take the plural one.
    if (names.size() == 1)
        return QStringLiteral("%1 reste caché\u00A0: son nom commence par un point. Les autres "
                              "attributs sont appliqués.")
            .arg(namedList(names));
    return QStringLiteral("%1 restent cachés\u00A0: leur nom commence par un point. Les autres "
                          "attributs sont appliqués.")
        .arg(namedList(names));
}

QString hiddenListNotWritten(const QString &folder, const QList<QByteArray> &names, bool hidden,
                             const QString &reason)
{
    // `hidden` picks the consequence: names made hidden still shown, or names made visible still
    // hidden.
    const QString what = hidden
                             ? QStringLiteral("les gestionnaires de fichiers montrent encore %1.")
                             : QStringLiteral("ce fichier cache encore %1.");
    // The folder is quoted like the names, and `reason` is inserted as given.
    return QStringLiteral("Le fichier .hidden du dossier %1 n'a pas pu être modifié (%2)\u00A0: "
                          "les attributs sont enregistrés sur les fichiers, mais ")
               .arg(quoted(folder), reason) +
           what.arg(namedList(names));
}

} // namespace AttributeNotices
