// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/renameoutcome.h"

#include "core/rename/folderindex.h"
#include "core/rename/namechange.h"

namespace {

// The status of row `index`, moving its file in `folder` when the run would.
RowStatus applyRow(const RenameBatch &batch, qsizetype index, FolderIndex &folder)
{
    const RenameRow &row = batch.rows.at(index);
    // The same order of checks as the run: the name first, then the file, then the target.
    if (!isPlainFileName(row.newName))
        return RowStatus::NameRefused;
    const qint32 from = folder.held(folder.key(row.name));
    if (from < 0)
        return RowStatus::Missing;
    if (row.name == row.newName)
        return RowStatus::Unchanged;
    if (row.newName.size() > folder.nameMax())
        return RowStatus::NameRefused;
    const qint32 to = folder.number(folder.key(row.newName));
    // A change of case alone on a case-insensitive folder renames the file in place.
    if (to != from && folder.isHeld(to)) {
        if (folder.holder(to) == FolderIndex::NotMoved)
            return RowStatus::Taken;
        const bool numberStuck = index > 0 && !batch.rows.at(index - 1).numberAdvanced;
        return numberStuck ? RowStatus::NumberInvalid : RowStatus::Duplicate;
    }
    folder.move(from, to, qint32(index));
    return RowStatus::Renamed;
}

bool stopsTheRun(RowStatus status)
{
    return status == RowStatus::Taken || status == RowStatus::Duplicate ||
           status == RowStatus::NumberInvalid;
}

// 1204 as "1 204", with a no-break space between the groups.
QString grouped(qsizetype count)
{
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

// "0 refusé", "1 refusé", "2 refusés".
QString counted(qsizetype count, const char *word)
{
    return grouped(count) + u' ' + QString::fromUtf8(word) +
           (count > 1 ? QStringLiteral("s") : QString());
}

} // namespace

RenameOutcome predictRenameOutcome(const RenameBatch &batch, const FolderNaming &folder)
{
    return predictRenameOutcome(batch, FolderIndex(folder, batch.rows.size()));
}

RenameOutcome predictRenameOutcome(const RenameBatch &batch, FolderIndex folder)
{
    RenameOutcome outcome;
    outcome.rows.reserve(batch.rows.size());
    for (qsizetype index = 0; index < batch.rows.size(); ++index) {
        if (outcome.stopRow >= 0) {
            outcome.rows.append(RowStatus::NotReached);
            ++outcome.notReached;
            continue;
        }
        const RowStatus status = applyRow(batch, index, folder);
        outcome.rows.append(status);
        if (status == RowStatus::Renamed)
            ++outcome.renamed;
        else if (status == RowStatus::Unchanged)
            ++outcome.unchanged;
        else
            ++outcome.refused;
        if (stopsTheRun(status))
            outcome.stopRow = index;
    }
    return outcome;
}

namespace RenameOutcomeText {

QString status(RowStatus status)
{
    switch (status) {
    case RowStatus::Renamed:
        return QStringLiteral("ok");
    case RowStatus::Unchanged:
        return QStringLiteral("inchangé");
    case RowStatus::Taken:
        return QStringLiteral("existe déjà");
    case RowStatus::Duplicate:
        return QStringLiteral("en double");
    case RowStatus::NameRefused:
        return QStringLiteral("nom refusé");
    case RowStatus::NumberInvalid:
        return QStringLiteral("numéro non valide");
    case RowStatus::Missing:
        return QStringLiteral("introuvable");
    case RowStatus::NotReached:
        break;
    }
    return QStringLiteral("non traité");
}

bool isProblem(RowStatus status)
{
    return status != RowStatus::Renamed && status != RowStatus::Unchanged;
}

QString summary(const RenameOutcome &outcome)
{
    QString text = counted(outcome.rows.size(), "fichier") + QStringLiteral(" : ") +
                   counted(outcome.renamed, "renommé") + QStringLiteral(", ") +
                   counted(outcome.unchanged, "inchangé") + QStringLiteral(", ") +
                   counted(outcome.refused, "refusé");
    if (outcome.notReached > 0)
        text += QStringLiteral(", ") + counted(outcome.notReached, "non traité");
    if (outcome.stopRow >= 0)
        text += QStringLiteral(". Le traitement s'arrêtera à la ligne %1.")
                    .arg(grouped(outcome.stopRow + 1));
    return text;
}

} // namespace RenameOutcomeText
