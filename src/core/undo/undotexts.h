// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// An entry an undo or redo could not take back, as the user sees it: its name and the French
// reason.
struct SkippedStep
{
    QString name;
    QString reason;
};

// The French texts of undo: the batch's label, the menu entries, the messages.
namespace UndoTexts {

// The reasons a step is left as it is.
inline const QString ChangedSince = QStringLiteral("modifié depuis");
inline const QString GoneSince = QStringLiteral("renommé, déplacé ou supprimé depuis");
inline const QString NameTaken = QStringLiteral("son ancien nom est pris");
inline const QString NotTheCopy = QStringLiteral("ce n'est plus la copie faite");
inline const QString ReplacedByCopy =
    QStringLiteral("la copie a remplacé un fichier, qui ne peut pas être rétabli");

// A count with French thousands spacing: "1 204" (a narrow no-break space).
QString count(qint64 value);
// What a batch did, e.g. "renommage de 1 204 fichiers"; `folderName` names the folder of a
// whole-folder command.
QString batchLabel(const QString &command, qint64 files, const QString &folderName = {});
// The menu entries, with their shortcut letter: "Ann&uler : <label>" and "&Rétablir : <label>"
// (the label's own "&" shown as itself), "Rien à ann&uler" and "Rien à &rétablir" for an empty
// label.
QString undoEntry(const QString &label);
QString redoEntry(const QString &label);
// The start-up question about a batch a crash cut.
QString interruptedQuestion(const QString &label, const QString &problem);
// The question when a batch's journal cannot be written before its first change.
QString journalRefused(const QString &error);
// An undo or redo refused because its journal cannot be written.
QString journalUnwritable();
// A journal that could not be read at all.
QString unreadableJournal(const QString &file, const QString &problem);
// The one message that ends an undo (`redo` false) or a redo with entries left as they were:
// the first ten, one per line as "nom : raison", then how many more; empty when none was.
QString skippedMessage(const QList<SkippedStep> &skipped, bool redo);

} // namespace UndoTexts
