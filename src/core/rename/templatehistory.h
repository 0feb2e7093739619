// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace TemplateHistory {

// How many templates each box of "Renommage avancé" offers.
constexpr int Kept = 10;

// The list of last templates once `used` ran: newest first, each once, at most `Kept`. A blank
// template is not kept.
QStringList withUsed(const QStringList &history, const QString &used);

} // namespace TemplateHistory
