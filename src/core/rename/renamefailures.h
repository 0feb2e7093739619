// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// A file a change run could not rename, as the user sees it: its listed name and the French
// reason.
struct RenameFailure
{
    QString name;
    QString reason;
};

namespace RenameFailures {

// The one message that ends a run with files left unrenamed: the first ten, one per line as
// "nom : raison", then how many more; empty when every file was renamed.
QString message(const QList<RenameFailure> &failures);

} // namespace RenameFailures
