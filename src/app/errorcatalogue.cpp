/*
 * Turns program error codes and errno values into AppError objects with French descriptions. Known
 * errno values map onto the catalogue's codes. Any other nonzero errno becomes SystemErrorBase
 * plus the errno, keeping the system's text or a numbered fallback.
 */
#include "app/errorcatalogue.h"

#include <cerrno>

namespace ErrorCatalogue {

QString description(int code)
{
    switch (code) {
    case FileNotFound:
        return QStringLiteral("Fichier introuvable");
    case DeviceIoError:
        return QStringLiteral("Erreur d'entrée/sortie de périphérique");
    case FileAlreadyExists:
        return QStringLiteral("Ce fichier existe déjà");
    case DiskFull:
        return QStringLiteral("Disque plein");
    case DeviceUnavailable:
        return QStringLiteral("Périphérique non disponible");
    case PermissionDenied:
        return QStringLiteral("Permission refusée");
    case PathFileAccessError:
        return QStringLiteral("Chemin d'accès erroné");
    case PathNotFound:
        return QStringLiteral("Chemin d'accès introuvable");
    case InvalidPicture:
        return QStringLiteral("Image non valide");
    // Codes outside the catalogue get an empty description.
    default:
        return QString();
    }
}

AppError error(int code)
{
    return AppError(code, description(code));
}

static int codeForErrno(int errnum)
{
    // Zero means no catalogue code. Several errno values share one code, so EACCES, EPERM and
    // EROFS all become PermissionDenied.
    switch (errnum) {
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    case EEXIST:
    case ENOTEMPTY:
        return FileAlreadyExists;
    case ENOSPC:
    case EDQUOT:
        return DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return PermissionDenied;
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return PathFileAccessError;
    case EIO:
        return DeviceIoError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return DeviceUnavailable;
    default:
        return 0;
    }
}

AppError fromErrno(int errnum, const QString &systemText)
{
    // errno 0 means success and yields an empty AppError.
    if (errnum == 0)
        return AppError();
    if (const int code = codeForErrno(errnum))
        return error(code);
    // A message box with no text would tell the user nothing at all.
    const QString text =
        systemText.isEmpty() ? QStringLiteral("Erreur système %1").arg(errnum) : systemText;
    // An unmapped errno such as EBUSY keeps its own number, offset by SystemErrorBase.
    return AppError(SystemErrorBase + errnum, text);
}

} // namespace ErrorCatalogue
