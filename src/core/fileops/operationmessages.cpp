// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fileops/operationmessages.h"

#include "core/fileops/operationresult.h"

namespace OperationMessages {

namespace {

// Builds the French texts of the folder copy, move and delete windows. Each text picks its wording
// by a switch on the operation; Delete, and any value the switch does not name, falls through to
// the delete wording. failureText joins a head naming the verb and the entry to a reason: a fixed
// sentence for the program's own result numbers, nothing for success or cancel, otherwise the
// system's description.
QString verb(Operation operation)
{
    switch (operation) {
    case Operation::Copy:
        return QStringLiteral("copier");
    case Operation::Move:
        return QStringLiteral("déplacer");
    case Operation::Delete:
        break;
    }
    return QStringLiteral("supprimer");
}

} // namespace

QString progressTitle(Operation operation)
{
    switch (operation) {
    case Operation::Copy:
        return QStringLiteral("Copie en cours...");
    case Operation::Move:
        return QStringLiteral("Déplacement en cours...");
    case Operation::Delete:
        break;
    }
    return QStringLiteral("Suppression en cours...");
}

QString errorTitle(Operation operation)
{
    switch (operation) {
    case Operation::Copy:
        return QStringLiteral("Erreur lors de la copie du fichier ou du dossier");
    case Operation::Move:
        return QStringLiteral("Erreur lors du déplacement du fichier ou du dossier");
    case Operation::Delete:
        break;
    }
    return QStringLiteral("Erreur lors de la suppression du fichier ou du dossier");
}

QString failureText(Operation operation, int result, const QString &name,
                    const QString &description)
{
    // No-break spaces keep the French quotes and colon with their words when the box wraps.
    const QString head =
        QStringLiteral("Impossible de %1 «\u00A0%2\u00A0»\u00A0: ").arg(verb(operation), name);
    // The results listed here carry their own reason and ignore `description`.
    switch (result) {
    case OperationResult::Success:
    case OperationResult::Cancelled:
        return QString();
    case OperationResult::DestinationInsideSource:
        return head + QStringLiteral("le dossier de destination est le dossier source ou un de "
                                     "ses sous-dossiers.");
    case OperationResult::OtherVolumeInside:
        return head + QStringLiteral("un autre volume y est monté. Il a été laissé tel quel et "
                                     "l'opération n'a pas pu aller jusqu'au bout.");
    case OperationResult::SameFolder:
        return head + QStringLiteral("le dossier source et le dossier de destination sont "
                                     "identiques.");
    default:
        break;
    }
    // TargetExists keeps the system's description when one is given and uses its own sentence only
    // when that is empty; any other result, SourceNotFound or a SystemErrorBase number among them,
    // takes the description as it stands, so an empty one leaves the head alone.
    if (result == OperationResult::TargetExists && description.isEmpty())
        return head + QStringLiteral("la destination contient déjà un élément de ce nom.");
    return head + description;
}

QString resultText(int result)
{
    // Result 10005 gives "ERREUR N° 10005", with no padding or sign handling beyond
    // QString::number.
    return QStringLiteral("ERREUR N° ") + QString::number(result);
}

QString deleteQuestion(const QString &folder)
{
    // The folder name sits between no-break spaces inside the French quotes, as in the failure
    // head.
    return QStringLiteral("Voulez-vous vraiment supprimer le dossier «\u00A0%1\u00A0» et tout "
                          "son contenu\u00A0?")
        .arg(folder);
}

QString deleteQuestionTitle()
{
    return QStringLiteral("Confirmer la suppression du dossier");
}

} // namespace OperationMessages
