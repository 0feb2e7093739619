// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the About box says of the program and its maker. The addresses are reserved example
// addresses until the project has its own.
namespace MakerInfo {

inline const QString ApplicationTitle = QStringLiteral("Kalmero");
constexpr int VersionMajor = 2;
constexpr int VersionMinor = 1;
constexpr int VersionRevision = 0;
inline const QString WebAddress = QStringLiteral("https://www.example.org/kalmero/");
inline const QString EmailAddress = QStringLiteral("kalmero@example.org");
inline const QString Credits = QStringLiteral("Conçu et écrit par l'équipe Kalmero, avec Qt 6.");
inline const QString Notice = QStringLiteral(
    "Avertissement : ce logiciel est fourni tel quel, sans garantie d'aucune sorte. "
    "Vérifiez vos sélections avant de renommer, déplacer ou supprimer des fichiers.");

} // namespace MakerInfo
