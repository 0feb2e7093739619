// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the command line asks of the program: its help, its version, or a start, in a folder
// when one is given.
struct StartArguments
{
    enum class Action { Start, Help, Version, Refused };
    Action action = Action::Start;
    QByteArray folder; // as typed, the file system's bytes; empty: start as usual
    QString refusal;   // French, for Refused
};

namespace StartArgumentsRule {
// `arguments` without the program's own name.
StartArguments read(const QList<QByteArray> &arguments);
QString helpText();
QString versionText(const QString &version);
} // namespace StartArgumentsRule
