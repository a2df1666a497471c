#include "lockfolder.h"

#include <QStandardPaths>

QString DefaultLockFolder()
{
    // %LOCALAPPDATA%, beside the remembered folder's settings; Windows has no
    // per-session folder, and a lock left there by a crash is recognised as
    // stale by its process id.
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return local.isEmpty() ? QString() : local + QStringLiteral("/mav-edit/locks");
}
