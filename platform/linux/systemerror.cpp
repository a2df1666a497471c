/*
 * Maps a system error number to a short German reason. Related numbers share one text: EACCES with
 * EPERM, EBUSY with ETXTBSY, and EMFILE with ENFILE. Any number without its own case becomes a
 * generic sentence that names the number.
 */
#include "systemerror.h"

#include <cerrno>

QString GermanSystemReason(int errorNumber)
{
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist schreibgeschützt");
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");
    case EDQUOT:
        return QStringLiteral("Der zugeteilte Speicherplatz ist aufgebraucht");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß");
    case EISDIR:
        return QStringLiteral("Es ist ein Ordner");
    case ENOENT:
        return QStringLiteral("Die Datei oder der Ordner existiert nicht");
    case EEXIST:
        return QStringLiteral("Eine Datei oder ein Ordner dieses Namens existiert bereits");
    case ENOTDIR:
        return QStringLiteral("Ein Teil des Pfades ist kein Ordner");
    case ENAMETOOLONG:
        return QStringLiteral("Der Pfad ist zu lang");
    case ELOOP:
        return QStringLiteral("Zu viele verkettete Verknüpfungen");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den Datenträger");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei wird gerade verwendet");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet");
    case ENOMEM:
        return QStringLiteral("Nicht genügend Arbeitsspeicher");
    case EXDEV:
        return QStringLiteral("Die Datei liegt auf einem anderen Datenträger");
    default:
        // Unknown numbers are shown as digits, so 999 gives "Systemfehler Nummer 999".
        return QStringLiteral("Systemfehler Nummer %1").arg(errorNumber);
    }
}
