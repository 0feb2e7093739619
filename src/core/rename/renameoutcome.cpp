// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/renameoutcome.h"

#include "core/rename/folderindex.h"
#include "core/rename/renameoutcomeplayer.h"

namespace {

// 1204 as "1 204", with a no-break space between the groups.
QString grouped(qsizetype count)
{
    QString digits = QString::number(count);
    // Spaces are inserted from the right so the groups stay of three: 1204 gives at 1, so "1 204",
    // and 1234567 gives at 4 then 1, so "1 234 567". The test at > 0 keeps a space from leading
    // the text.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return digits;
}

// "0 refusé", "1 refusé", "2 refusés".
QString counted(qsizetype count, const char *word)
{
    // Only counts above one take the "s", so 0 and 1 stay singular.
    return grouped(count) + u' ' + QString::fromUtf8(word) +
           (count > 1 ? QStringLiteral("s") : QString());
}

} // namespace

RenameOutcome predictRenameOutcome(const RenameBatch &batch, const FolderNaming &folder)
{
    // The folder's names are indexed here with room for the batch's rows.
    return predictRenameOutcome(batch, FolderIndex(folder, batch.rows.size()));
}

RenameOutcome predictRenameOutcome(const RenameBatch &batch, FolderIndex folder)
{
    // All rows are played in one call, then the outcome is moved out of the player.
    RenameOutcomePlayer player(std::move(folder), batch.rows.size());
    player.play(batch.rows.constData(), batch.rows.size());
    return player.takeOutcome();
}

namespace RenameOutcomeText {

QString status(RowStatus status, const RenameRow &row)
{
    // Only a row with no new name that carries its own refusal reports that reason; every other
    // case uses the generic text.
    if (status == RowStatus::NoNewName && row.refusal != TemplateRefusal::None)
        return refusalText(row.refusal);
    return RenameOutcomeText::status(status);
}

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
    case RowStatus::NoNewName:
        return QStringLiteral("pas de nouveau nom");
    case RowStatus::NotReached:
        break;
    }
    // NotReached, and any value the switch does not name, reads "non traité".
    return QStringLiteral("non traité");
}

bool isProblem(RowStatus status)
{
    // NotReached counts as a problem as well as every refusal.
    return status != RowStatus::Renamed && status != RowStatus::Unchanged;
}

QString summary(const RenameOutcome &outcome)
{
    QString text = counted(outcome.rows.size(), "fichier") + QStringLiteral(" : ") +
                   counted(outcome.renamed, "renommé") + QStringLiteral(", ") +
                   counted(outcome.unchanged, "inchangé") + QStringLiteral(", ") +
                   counted(outcome.refused, "refusé");
    // The refused count is always written, but the not-reached count only when there is one.
    if (outcome.notReached > 0)
        text += QStringLiteral(", ") + counted(outcome.notReached, "non traité");
    if (outcome.stopRow >= 0)
        text += QStringLiteral(". Le traitement s'arrêtera à la ligne %1.")
                    .arg(grouped(outcome.stopRow + 1));
    return text;
}

} // namespace RenameOutcomeText
