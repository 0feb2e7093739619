// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/startarguments.h"

namespace StartArgumentsRule {

StartArguments read(const QList<QByteArray> &arguments)
{
    StartArguments result;
    // After "--", every argument is taken as a folder, even one starting with "-".
    bool optionsEnded = false;
    for (const QByteArray &argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            // Help or version returns at once and ignores what follows it; an unknown option seen
            // earlier has already been refused.
            return {StartArguments::Action::Help, {}, {}};
        } else if (!optionsEnded && (argument == "--version" || argument == "-v")) {
            return {StartArguments::Action::Version, {}, {}};
        } else if (!optionsEnded && argument.startsWith('-') && argument.size() > 1) {
            // fromLocal8Bit turns the raw argument bytes into text for the message.
            return {StartArguments::Action::Refused,
                    {},
                    QStringLiteral("Option inconnue : %1").arg(QString::fromLocal8Bit(argument))};
        } else if (result.folder.isEmpty() && !argument.isEmpty()) {
            result.folder = argument;
        } else {
            return {StartArguments::Action::Refused,
                    {},
                    QStringLiteral("Un seul répertoire peut être donné.")};
        }
    }
    return result;
}

QString helpText()
{
    return QStringLiteral("Utilisation : kalmero [RÉPERTOIRE]\n"
                          "Renomme des fichiers par lots, change leurs dates et leurs attributs, "
                          "copie, déplace et supprime des fichiers et des répertoires.\n\n"
                          "  RÉPERTOIRE      ouvre ce répertoire au démarrage\n"
                          "  -h, --help      affiche cette aide et quitte\n"
                          "  -v, --version   affiche la version et quitte\n");
}

QString versionText(const QString &version)
{
    return QStringLiteral("Kalmero %1\n").arg(version);
}

} // namespace StartArgumentsRule
