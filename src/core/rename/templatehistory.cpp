// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rename/templatehistory.h"

namespace TemplateHistory {

// The used template goes first, then the history in its own order, skipping blank texts and any
// already kept, until Kept texts are held; used "b" with history a, b, c gives b, a, c.
QStringList withUsed(const QStringList &history, const QString &used)
{
    QStringList kept;
    if (!used.trimmed().isEmpty())
        kept.append(used);
    for (const QString &text : history) {
        if (kept.size() >= Kept)
            break;
        if (!text.trimmed().isEmpty() && !kept.contains(text))
            kept.append(text);
    }
    return kept;
}

} // namespace TemplateHistory
