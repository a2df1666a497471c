/*
 * Maps a Windows error code to a short German reason. A single switch gathers codes with the same
 * cause, such as the two disk-full codes or the four network failures, under one fixed text that
 * does not depend on the system's language. Any code it does not list is named by its number.
 */
#include "windowserror.h"

#include <windows.h>

namespace {

// Codes MinGW's headers do not name.
constexpr DWORD kDiskQuotaExceeded = 1295;
// These are named locally so the switch can list them beside the header constants. A value equal
// to another case label would stop the build, since case labels must be distinct.
constexpr DWORD kVirusInfected = 225;
constexpr DWORD kVirusDeleted = 226;

}  // namespace

QString GermanWindowsReason(unsigned long errorCode)
{
    switch (errorCode) {
    // A missing right on the file and a missing privilege both read as lack of permission.
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return QStringLiteral("Keine Berechtigung");
    case ERROR_SHARING_VIOLATION:
        return QStringLiteral("Die Datei wird von einem anderen Programm verwendet");
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return QStringLiteral("Ein anderes Programm hat die Datei gesperrt");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("Der Datenträger ist schreibgeschützt");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");
    case kDiskQuotaExceeded:
        return QStringLiteral("Der zugeteilte Speicherplatz ist aufgebraucht");
    case ERROR_FILE_TOO_LARGE:
        return QStringLiteral("Die Datei ist zu groß");
    // Besides Windows calls, the lock-file code sets this code itself, and
    // SystemWritePrimitives::folderReason always returns this text.
    case ERROR_DIRECTORY:
        return QStringLiteral("Es ist ein Ordner");
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("Die Datei oder der Ordner existiert nicht");
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("Der Ordner existiert nicht");
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return QStringLiteral("Eine Datei oder ein Ordner dieses Namens existiert bereits");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("Der Pfad ist zu lang");
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return QStringLiteral("Der Name ist ungültig");
    case ERROR_NOT_READY:
        return QStringLiteral("Das Laufwerk ist nicht bereit");
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
        return QStringLiteral("Ein Ein-/Ausgabefehler ist aufgetreten");
    // All four codes of an unreachable share or device read as one unreachable network drive.
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_DEV_NOT_EXIST:
        return QStringLiteral("Das Netzlaufwerk ist nicht erreichbar");
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return QStringLiteral("Nicht genug Arbeitsspeicher");
    case ERROR_CANT_ACCESS_FILE:
        return QStringLiteral("Auf die Datei kann nicht zugegriffen werden");
    // The three codes of a failed file replacement share one text.
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        return QStringLiteral("Die Datei konnte nicht ersetzt werden");
    case kVirusInfected:
    case kVirusDeleted:
        return QStringLiteral("Ein Virenschutzprogramm hat den Zugriff verweigert");
    default:
        // The number prints in decimal: code 12345 gives "Windows-Fehler 12345".
        return QStringLiteral("Windows-Fehler %1").arg(errorCode);
    }
}
