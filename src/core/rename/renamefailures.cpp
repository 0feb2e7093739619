// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/renamefailures.h"

namespace RenameFailures {

QString message(const QList<RenameFailure> &failures)
{
    // Only the first ten failures are listed, so 13 failures give ten lines, then "… et 3
    // autre(s)".
    constexpr qsizetype Shown = 10;
    if (failures.isEmpty())
        return QString();
    // Exactly one failure takes the singular heading, and any larger count the plural.
    QString text = failures.size() == 1 ? QStringLiteral("Ce fichier n'a pas été renommé :")
                                        : QStringLiteral("Ces fichiers n'ont pas été renommés :");
    // qMin keeps the loop inside the list when fewer than ten failed.
    for (qsizetype i = 0; i < qMin(failures.size(), Shown); ++i)
        text +=
            QLatin1Char('\n') + failures.at(i).name + QStringLiteral(" : ") + failures.at(i).reason;
    if (failures.size() > Shown)
        text += QStringLiteral("\n… et %1 autre(s)").arg(failures.size() - Shown);
    return text;
}

} // namespace RenameFailures
