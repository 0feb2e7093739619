// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/undo/undotexts.h"

#include <QHash>

namespace UndoTexts {

namespace {

// What each command did, in words, before "de N fichiers".
QString actionOf(const QString &command)
{
    // Built once, on the first call; the two rename commands share one word, as do the two move
    // commands and the two copy commands.
    static const QHash<QString, QString> actions = {
        {QStringLiteral("renameSelected"), QStringLiteral("renommage")},
        {QStringLiteral("changeExtensions"), QStringLiteral("changement d'extension")},
        {QStringLiteral("changeNamesAndExtensions"), QStringLiteral("renommage")},
        {QStringLiteral("setSelectedTimes"), QStringLiteral("changement d'heure et date")},
        {QStringLiteral("setSelectedAttributes"), QStringLiteral("changement d'attributs")},
        {QStringLiteral("moveSelected"), QStringLiteral("déplacement")},
        {QStringLiteral("copySelected"), QStringLiteral("copie")},
        {QStringLiteral("moveShownFolder"), QStringLiteral("déplacement")},
        {QStringLiteral("copyShownFolder"), QStringLiteral("copie")},
    };
    // A command not in the table is described by the generic word "modification" rather than by an
    // empty text.
    return actions.value(command, QStringLiteral("modification"));
}

} // namespace

QString count(qint64 value)
{
    // The digits are grouped without the sign, which is put back at the end, so a minus never
    // counts as a digit.
    QString digits = QString::number(qAbs(value));
    // Spaces go in from the right, every three digits, and each insert leaves the positions to its
    // left unchanged: "1234567" gets one at 4, then one at 1, giving "1 234 567"; a number of
    // three digits or fewer gets none.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x202F));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString batchLabel(const QString &command, qint64 files, const QString &folderName)
{
    // A whole-folder command names the folder and leaves the file count out.
    if (!folderName.isEmpty())
        return QStringLiteral("%1 du répertoire « %2 »").arg(actionOf(command), folderName);
    // Only a count of exactly 1 takes the singular, so 0 reads "0 fichiers".
    return QStringLiteral("%1 de %2 %3")
        .arg(actionOf(command), count(files),
             files == 1 ? QStringLiteral("fichier") : QStringLiteral("fichiers"));
}

QString undoEntry(const QString &label)
{
    // A menu takes "&" for its shortcut letter: doubled, it shows as itself.
    if (label.isEmpty())
        return QStringLiteral("Rien à ann&uler");
    // The label is copied before the replace, so the caller's string is untouched: "A & B" becomes
    // "Ann&uler : A && B".
    return QStringLiteral("Ann&uler : ") + QString(label).replace(QLatin1Char('&'), "&&");
}

QString redoEntry(const QString &label)
{
    if (label.isEmpty())
        return QStringLiteral("Rien à &rétablir");
    return QStringLiteral("&Rétablir : ") + QString(label).replace(QLatin1Char('&'), "&&");
}

QString interruptedQuestion(const QString &label, const QString &problem)
{
    QString text = QStringLiteral("Une opération a été interrompue : %1.").arg(label);
    // The sentence about the unreadable end of the journal is added only when a problem was given.
    if (!problem.isEmpty())
        text += QStringLiteral("\nLa fin de son journal est illisible (%1) : elle est ignorée.")
                    .arg(problem);
    return text + QStringLiteral("\n\nVoulez-vous annuler ce qui en a été fait ?\n"
                                 "Oui : annuler. Non : garder les fichiers tels qu'ils sont.");
}

QString journalRefused(const QString &error)
{
    return QStringLiteral("Le journal d'annulation ne peut pas être écrit (%1) : ce changement ne "
                          "pourra pas être annulé.\n\nContinuer quand même ?")
        .arg(error);
}

QString journalUnwritable()
{
    return QStringLiteral("Le journal d'annulation ne peut pas être écrit : rien n'a été touché.");
}

QString unreadableJournal(const QString &file, const QString &problem)
{
    return QStringLiteral("Le journal d'annulation « %1 » est illisible (%2) : il est mis de côté, "
                          "aucun fichier n'est touché.")
        .arg(file, problem);
}

QString skippedMessage(const QList<SkippedStep> &skipped, bool redo)
{
    constexpr qsizetype Shown = 10;
    if (skipped.isEmpty())
        return QString();
    // The heading follows the count: singular for one entry, plural for more.
    const bool one = skipped.size() == 1;
    QString text = redo ? (one ? QStringLiteral("Ce fichier n'a pas été rétabli :")
                               : QStringLiteral("Ces fichiers n'ont pas été rétablis :"))
                        : (one ? QStringLiteral("Ce fichier n'a pas été remis en l'état :")
                               : QStringLiteral("Ces fichiers n'ont pas été remis en l'état :"));
    for (qsizetype i = 0; i < qMin(skipped.size(), Shown); ++i)
        text +=
            QLatin1Char('\n') + skipped.at(i).name + QStringLiteral(" : ") + skipped.at(i).reason;
    // With 13 entries, 10 are listed and the last line reads "… et 3 autre(s)", the number grouped
    // as in count.
    if (skipped.size() > Shown)
        text += QStringLiteral("\n… et %1 autre(s)").arg(count(skipped.size() - Shown));
    return text;
}

} // namespace UndoTexts
