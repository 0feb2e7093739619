// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/errorcatalogue.h"

#include <cerrno>

namespace ErrorCatalogue {

// Only the nine named codes have a text. Any other code, including one at SystemErrorBase or
// above, gives an empty string.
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
    default:
        return QString();
    }
}

// The code is not checked: an unknown code gives an error with an empty description, and code 0
// gives a value that reads as success.
AppError error(int code)
{
    return AppError(code, description(code));
}

// Several errno values share one catalogue code, so the errno cannot be read back from the code.
// The result 0 means "no catalogue code", and fromErrno then falls back to the system range.
static int codeForErrno(int errnum)
{
    switch (errnum) {
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    case EEXIST:
    // A non-empty folder in the way is reported the same as an existing file.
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

// Every other errno a file, folder or disk operation can meet, in French: the user never sees
// the C library's English text.
struct ErrnoText
{
    int errnum;
    // Static UTF-8 text, converted to a QString only when it is looked up.
    const char *text;
};

// Errno values that codeForErrno maps never reach this table, because fromErrno tries that mapping
// first. For any other value, the first entry with a matching number wins.
constexpr ErrnoText ErrnoTexts[] = {
    {EINTR, "Appel système interrompu"},
    {E2BIG, "Liste d'arguments trop longue"},
    {ENOEXEC, "Format d'exécutable non reconnu"},
    {EBADF, "Descripteur de fichier non valide"},
    {ECHILD, "Aucun processus enfant"},
    {EAGAIN, "Ressource momentanément indisponible"},
    {ENOMEM, "Mémoire insuffisante"},
    {EFAULT, "Adresse non valide"},
    {ENOTBLK, "Périphérique en mode bloc requis"},
    {EBUSY, "Périphérique ou ressource occupé"},
    {EXDEV, "Opération impossible entre deux systèmes de fichiers"},
    {EISDIR, "C'est un répertoire"},
    {ENFILE, "Trop de fichiers ouverts sur le système"},
    {EMFILE, "Trop de fichiers ouverts"},
    {ENOTTY, "Opération de contrôle refusée par ce périphérique"},
    {ETXTBSY, "Programme en cours d'exécution"},
    {EFBIG, "Fichier trop volumineux"},
    {ESPIPE, "Positionnement impossible dans ce fichier"},
    {EMLINK, "Trop de liens"},
    {EPIPE, "Tube rompu"},
    {EDOM, "Argument numérique hors du domaine"},
    {ERANGE, "Résultat numérique hors limites"},
    {EDEADLK, "Blocage mutuel évité"},
    {ENOLCK, "Aucun verrou disponible"},
    {ENOSYS, "Fonction non prise en charge par le système"},
    {ENODATA, "Aucune donnée disponible"},
    {ETIME, "Délai expiré"},
    {ENONET, "La machine n'est pas sur le réseau"},
    {EREMOTE, "L'objet est distant"},
    {ENOLINK, "Le lien a été coupé"},
    {ECOMM, "Erreur de communication à l'envoi"},
    {EPROTO, "Erreur de protocole"},
    {EBADMSG, "Message incorrect"},
    {EOVERFLOW, "Valeur trop grande pour son type de données"},
    {EBADFD, "Descripteur de fichier dans un état incorrect"},
    {EILSEQ, "Caractère multioctet non valide ou incomplet"},
    {ERESTART, "Appel système à relancer"},
    {EUSERS, "Trop d'utilisateurs"},
    {EOPNOTSUPP, "Opération non prise en charge"},
    {ENOBUFS, "Plus de mémoire tampon disponible"},
    {ENETDOWN, "Le réseau est hors service"},
    {ENETUNREACH, "Réseau inaccessible"},
    {ENETRESET, "Connexion coupée par le réseau"},
    {ECONNABORTED, "Connexion abandonnée"},
    {ECONNRESET, "Connexion réinitialisée par l'autre machine"},
    {ENOTCONN, "Connexion absente"},
    {ESHUTDOWN, "Connexion fermée"},
    {ETIMEDOUT, "Délai de connexion dépassé"},
    {ECONNREFUSED, "Connexion refusée"},
    {EHOSTDOWN, "La machine distante ne répond pas"},
    {EHOSTUNREACH, "Machine distante inaccessible"},
    {EALREADY, "Opération déjà en cours"},
    {EINPROGRESS, "Opération en cours"},
    {ESTALE, "Référence de fichier périmée"},
    {EUCLEAN, "Le système de fichiers doit être réparé"},
    {EREMOTEIO, "Erreur d'entrée/sortie distante"},
    {EMEDIUMTYPE, "Mauvais type de support"},
    {ECANCELED, "Opération annulée"},
    {ENOKEY, "Clé de chiffrement indisponible"},
    {EKEYEXPIRED, "Clé de chiffrement expirée"},
    {EKEYREVOKED, "Clé de chiffrement révoquée"},
    {EKEYREJECTED, "Clé de chiffrement refusée"},
    {EOWNERDEAD, "Le propriétaire du verrou a disparu"},
    {ENOTRECOVERABLE, "État irrécupérable"},
    {EHWPOISON, "Erreur matérielle de la mémoire"},
};

// Linear search through the table. An errno not listed gets a numbered text, so 9999 gives "Erreur
// système n° 9999".
static QString errnoText(int errnum)
{
    for (const ErrnoText &entry : ErrnoTexts)
        if (entry.errnum == errnum)
            return QString::fromUtf8(entry.text);
    return QStringLiteral("Erreur système n° %1").arg(errnum);
}

// The checks run in this order: errno 0 is success before any lookup. A mapped errno such as
// ENOENT becomes code 53 with its catalogue text. Any other errno n becomes SystemErrorBase + n,
// so 16 gives 10016.
AppError fromErrno(int errnum)
{
    if (errnum == 0)
        return AppError();
    if (const int code = codeForErrno(errnum))
        return error(code);
    // description() gives an empty string for codes in this range. The French text therefore
    // travels inside the AppError and cannot be rebuilt later from the code alone.
    return AppError(SystemErrorBase + errnum, errnoText(errnum));
}

} // namespace ErrorCatalogue
