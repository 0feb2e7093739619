// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/apperror.h"

// French descriptions of the errors the program reports, keyed on the runtime's error numbers
// where such a number exists. System errors (errno) without such a number take the code
// SystemErrorBase + errno and a French text of their own.
namespace ErrorCatalogue {

enum Code {
    FileNotFound = 53,        // "Fichier introuvable"
    DeviceIoError = 57,       // "Erreur d'entrée/sortie de périphérique"
    FileAlreadyExists = 58,   // "Ce fichier existe déjà"
    DiskFull = 61,            // "Disque plein"
    PermissionDenied = 70,    // "Permission refusée"
    PathFileAccessError = 75, // "Chemin d'accès erroné"
    PathNotFound = 76,        // "Chemin d'accès introuvable"
    DeviceUnavailable = 68,   // "Périphérique non disponible"
    InvalidPicture = 481,     // "Image non valide"
    SystemErrorBase = 10000,
};

// The catalogue's text for a known code; empty for an unknown one.
QString description(int code);

// The error for a known code, with its catalogue text.
AppError error(int code);

// Maps an errno value to the catalogue: ENOENT 53, ENOTDIR 76, EEXIST/ENOTEMPTY 58,
// ENOSPC/EDQUOT 61, EACCES/EPERM/EROFS 70, ENAMETOOLONG/ELOOP/EINVAL 75, EIO 57,
// ENXIO/ENODEV/ENOMEDIUM 68; any other errno gives SystemErrorBase + errnum with its French
// text, or "Erreur système n° <errnum>" for one no operation here is expected to meet.
// errnum 0 gives no error.
AppError fromErrno(int errnum);

} // namespace ErrorCatalogue
